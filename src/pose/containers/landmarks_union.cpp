/*
 * Answers landmark queries over an ordered list of containers, asked front to back, so the order
 * given to the constructor is their priority. Conversions, transforms and mirrors share one
 * helper, which maps each part and wraps the results in a new union; the source union stays as it
 * was.
 */
#include "pose/containers/landmarks_union.h"

#include <algorithm>

namespace orvessa::pose {
namespace {

// `containers` is taken by value, so the loop overwrites its own list of pointers and not that of
// the calling union. `system` only labels the result; moving the parts is up to `map`.
PosePtr<LandmarksUnion> Mapped(CoordinateSystem system, std::vector<LandmarksContainer::Ptr> containers, auto map) {
  for (auto& container : containers) container = map(*container);
  return std::make_shared<LandmarksUnion>(system, std::move(containers));
}

}  // namespace

LandmarksUnion::LandmarksUnion(util::CoordinateSystem system, std::vector<Ptr> containers)
    : system_(system), containers_(std::move(containers)) {
  // The other methods dereference entries unchecked, so nulls have to go here, including any that
  // a `map` passed to Mapped returns.
  std::erase(containers_, nullptr);
}

bool LandmarksUnion::HasLandmark(LandmarkDefinition landmark) const {
  return std::ranges::any_of(containers_, [&](const Ptr& container) { return container->HasLandmark(landmark); });
}

std::vector<LandmarkDefinition> LandmarksUnion::GetIncludedLandmarks() const {
  std::vector<LandmarkDefinition> included;
  for (const Ptr& container : containers_)
    std::ranges::copy(container->GetIncludedLandmarks(), back_inserter(included));
  return included;
}

float LandmarksUnion::GetScore(LandmarkDefinition landmark) const {
  for (const Ptr& container : containers_) {
    // The first container that has the landmark decides, however low its score.
    if (container->HasLandmark(landmark)) return container->GetScore(landmark);
  }
  return 0;
}

std::optional<Vector3> LandmarksUnion::FindPosition(LandmarkDefinition landmark, std::optional<float> minScore) const {
  for (const Ptr& container : containers_) {
    // The score must exceed the minimum, not just equal it. With a minimum of 0.5 and parts
    // scoring 0.3 and 0.8, the first is skipped and the second may answer, while GetScore stops at
    // 0.3 if the first has the landmark.
    if (minScore && !(container->GetScore(landmark) > *minScore)) continue;
    if (const auto position = container->TryGetPosition(landmark)) return position;
  }
  return std::nullopt;
}

PosePtr<LandmarksUnion> LandmarksUnion::InCoordinates(util::CoordinateSystem targetSystem,
                                                      const engine::DeviceCamera& camera) const {
  return Mapped(targetSystem, containers_, [&](auto& part) { return part.GetInCoordinates(targetSystem, camera); });
}

PosePtr<LandmarksUnion> LandmarksUnion::TransformWith(const Matrix4x4& transform) const {
  return Mapped(system_, containers_, [&](auto& part) { return part.GetTransformedWith(transform); });
}

PosePtr<LandmarksUnion> LandmarksUnion::MirrorHorizontally() const {
  return Mapped(system_, containers_, [](auto& part) { return part.GetMirroredHorizontally(); });
}

PosePtr<LandmarksUnion> LandmarksUnion::MirrorHandedness() const {
  return Mapped(system_, containers_, [](auto& part) { return part.GetWithMirroredHandedness(); });
}

}  // namespace orvessa::pose
