/*
 * Answers landmark queries from a shared map of positions. Conversion to other coordinates keeps
 * using that map, whereas transforming, mirroring and renaming build a container around a new map,
 * so later edits by the owner don't reach those results.
 */
#include "pose/containers/debug_landmarks_container.h"

#include "engine/geometry/transform_utils.h"

namespace orvessa::pose {

std::vector<LandmarkDefinition> DebugLandmarksContainer::GetIncludedLandmarks() const {
  std::vector<LandmarkDefinition> included;
  for (const auto& [landmark, position] : *positions_) included.push_back(landmark);
  return included;
}

std::optional<Vector3> DebugLandmarksContainer::FindPosition(LandmarkDefinition landmark, std::optional<float>) const {
  const auto found = positions_->find(landmark);
  return found == positions_->end() ? std::nullopt : std::optional(found->second);
}

LandmarksContainer::Ptr DebugLandmarksContainer::GetInCoordinates(util::CoordinateSystem,
                                                                  const engine::DeviceCamera&) const {
  // `lock` gives null when no `shared_ptr` owns this container, for example when it lives on the
  // stack; a new container over the same map then stands in for it.
  if (Ptr self = weak_from_this().lock()) return self;
  return std::make_shared<DebugLandmarksContainer>(positions_);
}

LandmarksContainer::Ptr DebugLandmarksContainer::GetTransformedWith(const Matrix4x4& transform) const {
  Positions moved = *positions_;
  for (auto& [landmark, position] : moved) position = transform.MultiplyPoint3x4(position);
  return std::make_shared<DebugLandmarksContainer>(std::move(moved));
}

LandmarksContainer::Ptr DebugLandmarksContainer::GetMirroredHorizontally() const {
  return GetTransformedWith(engine::TransformUtils::FlipXTransform);
}

LandmarksContainer::Ptr DebugLandmarksContainer::GetWithMirroredHandedness() const {
  Positions renamed;
  // Fills a fresh map, because renaming in place would overwrite the right landmark with the left
  // one before it was read.
  for (const auto& [landmark, position] : *positions_) renamed[MirrorHandedness(landmark)] = position;
  return std::make_shared<DebugLandmarksContainer>(std::move(renamed));
}

}  // namespace orvessa::pose
