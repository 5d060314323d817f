/*
 * Picks the two hands out of a pose result and feeds their landmarks into pointer data. Callers
 * ask Has first, then Track converts a hand to screen and world coordinates and fills the averages
 * and the raw pointer, which Smooth follows frame by frame.
 */
#include "input/providers/hand/hand_pointers.h"

#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"

namespace orvessa::input {

SeenHands::SeenHands(const engine::HandPoseResult& result)
    : hasPoses(result.HasPoses()), camera(result.Camera().Shared()) {
  if (!hasPoses) return;
  left = result.LeftHand();
  right = result.RightHand();
}

SeenHands::SeenHands(const engine::HolisticPose3DResult& result)
    : hasPoses(result.HasPoses()), camera(result.Camera().Shared()) {
  // Returning here leaves both hands null, so Has answers false, and keeps the first person from
  // being read out of an empty result.
  if (!hasPoses) return;
  left = result[0].LeftHand();
  right = result[0].RightHand();
}

pose::PosePtr<pose::HandPose> SeenHands::In(util::CoordinateSystem system, engine::Handedness side) const {
  // Has alone does not rule out a throw: the conversion also needs the camera.
  if (!Has(side) || !camera) throw MissingReferenceError("The result lacks that hand or its camera");
  return (side == engine::Handedness::Left ? left : right)->InCoordinates(system, *camera);
}

void HandPointerData::EnsureWindowSizeOf(int size) {
  left_.EnsureWindowSizeOf(size);
  right_.EnsureWindowSizeOf(size);
}

void SmoothHandPointerData::Track(const SeenHands& hands, engine::Handedness side, engine::LandmarkDefinition landmark,
                                  const PointerFrame& frame, const RemapInfo& range) {
  landmark = pose::SetHandedness(landmark, side);
  if (const auto pixel = hands.In(util::CoordinateSystem::Screen, side)->TryGetPosition(landmark)) {
    Vector3& raw = side == engine::Handedness::Left ? LeftRawPointerScreenPos : RightRawPointerScreenPos;
    // Without the landmark the raw pointer keeps its last value, and smoothing goes on toward
    // that.
    raw = frame.Map(*pixel, range);
    History(side).screen.Ingest(raw);
  }
  if (const auto position = hands.In(util::CoordinateSystem::World, side)->TryGetPosition(landmark)) {
    History(side).world.Ingest(*position);
  }
}

void SmoothHandPointerData::Smooth(float rate) {
  // Follows the raw pointer, not the windowed average. At rate 10, a frame of 0.02 seconds covers
  // a fifth of the remaining way.
  RightSmoothPointerScreenPos = Lerp(RightSmoothPointerScreenPos, RightRawPointerScreenPos, Time::Delta() * rate);
  LeftSmoothPointerScreenPos = Lerp(LeftSmoothPointerScreenPos, LeftRawPointerScreenPos, Time::Delta() * rate);
}

}  // namespace orvessa::input
