#pragma once

#include <cstdint>
#include <string>

namespace orvessa {

/// What the app draws with, as the graphics driver tells it; empty until the first drawing context is made.
struct GraphicsDevice {
  std::string name;  ///< The driver's renderer and version, such as "llvmpipe (LLVM 19.1.7, 256 bits), OpenGL ES 3.2".
  /// Video memory in megabytes where the driver tells it; the system's memory for a processor that draws, as it draws
  /// there; 0 when unknown.
  std::int64_t memoryMegabytes = 0;

  static const GraphicsDevice& Current();
};

}  // namespace orvessa
