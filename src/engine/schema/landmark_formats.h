#pragma once

#include <cstdint>

#include "engine/messages/enums.h"
#include "util/geometry/coordinate_system.h"

/// The layout of a landmark block. Sizes and offsets count floats; a format that the schema does not list throws
/// `std::out_of_range`.
namespace orvessa::engine {

/// The size of one landmark's record: x, y, z, then the score and the ambiguity where the format has them.
int GetSize(ChannelFormat format);
inline bool HasScore(ChannelFormat format) { return GetSize(format) > 3; }
inline bool HasAmbiguity(ChannelFormat format) { return GetSize(format) > 4; }

/// The property's place in an object's header.
int GetOffset(LandmarkObjectProperty property);
int GetSize(LandmarkObjectProperty property);
bool IsFloatProperty(LandmarkObjectProperty property);
inline bool IsIntegerProperty(LandmarkObjectProperty property) { return !IsFloatProperty(property); }

int HeaderSize(LandmarkObjectPropertyFormat format);
/// The headers come first in every format.
constexpr int HeaderOffset(LandmarkObjectPropertyFormat) { return 0; }

/// The bits of a model's `Flags`.
struct LandmarkMetadataFlag {
  static constexpr std::int64_t Flag3D = 1;
  static constexpr std::int64_t CoordinateSystemImage = 2;
  static constexpr std::int64_t CoordinateSystemCamera = 4;
  static constexpr std::int64_t CoordinateSystemWorld = 8;
  static constexpr std::int64_t CoordinateSystemUndefined = 16;
  static constexpr std::int64_t PerObjectHandedness = 32;  ///< Side-free names, with the side in each header.
  static constexpr std::int64_t HasPerObjectModelTransform = 64;
  static constexpr std::int64_t CoordinateSystemPixel = 128;
};

constexpr bool Is3d(std::int64_t flags) { return (flags & LandmarkMetadataFlag::Flag3D) != 0; }
/// Of several systems the first of camera, image, pixel (`Screen`) and world wins.
util::CoordinateSystem ToCoordinateSystem(std::int64_t flags);

}  // namespace orvessa::engine
