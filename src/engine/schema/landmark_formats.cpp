/*
 * Translates the schema's enums and flags into the sizes, offsets and coordinate systems by which
 * a landmark block is read.
 */
#include "engine/schema/landmark_formats.h"

#include <stdexcept>

namespace orvessa::engine {

int GetSize(ChannelFormat format) {
  switch (format) {
    case ChannelFormat::Location3D:
      return 3;
    case ChannelFormat::Location3DScore:
      return 4;
    case ChannelFormat::Location3DScoreAmbiguity:
      return 5;
  }
  throw std::out_of_range("channelFormat: unknown format");
}

int GetOffset(LandmarkObjectProperty property) {
  // The enumerator's number is itself the offset, so the header's order and the enum's must stay
  // the same.
  if (property < LandmarkObjectProperty::Handedness || property > LandmarkObjectProperty::ModelTransform) {
    throw std::out_of_range("lop: unknown object property");
  }
  return static_cast<int>(property);
}

int GetSize(LandmarkObjectProperty property) {
  // A model transform takes 16 floats, a 4x4 matrix; the other properties take one each.
  return GetOffset(property) == GetOffset(LandmarkObjectProperty::ModelTransform) ? 16 : 1;
}

bool IsFloatProperty(LandmarkObjectProperty property) {
  return GetOffset(property) == GetOffset(LandmarkObjectProperty::Score);
}

int HeaderSize(LandmarkObjectPropertyFormat format) {
  switch (format) {
    case LandmarkObjectPropertyFormat::V0:
      return 4;
    case LandmarkObjectPropertyFormat::V1:
      // The 4 floats of V0 and 16 for a transform.
      return 20;
  }
  throw std::out_of_range("LandmarkObjectPropertyFormat: unsupported format version");
}

util::CoordinateSystem ToCoordinateSystem(std::int64_t flags) {
  // The order of the tests decides: 6 (image and camera) gives Camera, 136 (world and pixel) gives
  // Screen. The undefined bit, 16, alone gives Unknown.
  if (flags & LandmarkMetadataFlag::CoordinateSystemCamera) return util::CoordinateSystem::Camera;
  if (flags & LandmarkMetadataFlag::CoordinateSystemImage) return util::CoordinateSystem::Image;
  if (flags & LandmarkMetadataFlag::CoordinateSystemPixel) return util::CoordinateSystem::Screen;
  if (flags & LandmarkMetadataFlag::CoordinateSystemWorld) return util::CoordinateSystem::World;
  return util::CoordinateSystem::Unknown;
}

}  // namespace orvessa::engine
