#pragma once

#include <sstream>

#include "platform/core/strings.h"

namespace orvessa::engine {

/// The bytes of a text such as "0A 01 61".
inline Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream input(text);
  for (unsigned byte = 0; input >> std::hex >> byte;) bytes.push_back(static_cast<std::uint8_t>(byte));
  return bytes;
}

}  // namespace orvessa::engine
