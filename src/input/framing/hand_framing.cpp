// The framing judge's rules for a hand.

#include "engine/messages/hand_pose_result.h"
#include "input/framing/pose_presence_aggregator.h"
#include "platform/render/camera.h"
#include "pose/containers/poses.h"

namespace orvessa::input {
namespace {

using enum pose::LandmarkDefinition;

/// Degrees between the palm's normal and the direction to the lens; 0 for a palm without area.
float PalmAngle(const pose::HandPose& hand) {
  const bool right = hand.IsRightHand();
  const Vector3 wrist = hand.GetPosition(right ? RightWrist : LeftWrist);
  // The two knuckles trade places between the hands because mirroring reverses a cross product;
  // this way the normals of both palms face the same way.
  const Vector3 first = hand.GetPosition(right ? RightIndexFingerBaseKnuckle : LeftLittleFingerBaseKnuckle);
  const Vector3 second = hand.GetPosition(right ? RightLittleFingerBaseKnuckle : LeftIndexFingerBaseKnuckle);
  return Angle(Cross(first - wrist, second - wrist).Normalized(), Vector3::Forward());
}

bool IsWithinReach(const pose::HandPose& hand, const engine::DeviceCamera& camera, float maxDistance) {
  // Without a main camera no hand counts as within reach, and CheckHand then suggests MoveCloser.
  if (!Camera::Main()) return false;
  const auto inWorld = hand.InCoordinates(util::CoordinateSystem::World, camera);
  return inWorld->GetPosition(hand.IsRightHand() ? RightWrist : LeftWrist).z < maxDistance;
}

}  // namespace

void PosePresenceAggregator::BuildHandRestrictions() {
  handRestrictions_.clear();
  const auto add = [this](MinDistance PosePresenceAggregator::* distance, Orientation orientation,
                          pose::LandmarkDefinition first, pose::LandmarkDefinition second) {
    // An inactive distance adds no group, so it is not tested later. An active one is kept as a
    // pointer to the member, so a later change of its value still takes effect.
    if (!(this->*distance).IsActive()) return;
    const auto side = useLeftHand_ ? pose::Handedness::Left : pose::Handedness::Right;
    handRestrictions_.push_back({{pose::SetHandedness(first, side), distance, orientation},
                                 {pose::SetHandedness(second, side), distance, orientation}});
  };
  // The sideways group goes first: CheckHand stops at the first group that fails, so its
  // suggestion wins when both would fail.
  add(&PosePresenceAggregator::handSide, Orientation::Horizontal, LeftLittleFingerTip, LeftThumbBaseKnuckle);
  add(&PosePresenceAggregator::handTopBottom, Orientation::Vertical, LeftWrist, LeftMiddleFingerTip);
}

void PosePresenceAggregator::JudgeHand(const engine::HandPoseResult& result) {
  wasMatching_ = isMatching_;
  CurrentMoveSuggestion = MoveSuggestion::None;
  const auto conclude = [this](bool matched) {
    UpdateMatchVerdict(matched);
    UpdateVisibilityVerdict(matched);
  };
  try {
    conclude(CheckHand(result));
  } catch (...) {
    // An exception counts as a failed result before it travels on, so the runs behind both
    // verdicts include it.
    conclude(false);
    throw;
  }
}

bool PosePresenceAggregator::CheckHand(const engine::HandPoseResult& result) {
  const auto fail = [this](MoveSuggestion suggestion) {
    CurrentMoveSuggestion = suggestion;
    return false;
  };
  if (!result.HasPoses()) return fail(MoveSuggestion::GetIntoFieldOfView);
  if (result.Hands().size() > 1) return fail(MoveSuggestion::TwoHandsDetected);
  const pose::HandPose& hand = result[0];
  // The negated comparison also rejects a NaN score. These failures leave the suggestion at None.
  if (!(hand.Score() >= MIN_SCORE_FOR_HAND) || hand.IsUnknownHand()) return false;
  // Under AnyHand too.
  if (hand.IsLeftHand() != useLeftHand_ || hand.IsRightHand() == useLeftHand_) return fail(MoveSuggestion::SwitchHand);

  const engine::DeviceCamera& camera = *result.Camera();
  const auto imageHand = hand.InCoordinates(util::CoordinateSystem::Image, camera);
  const auto image = CameraImageConfig::Of(camera);
  for (const HandGroup& group : handRestrictions_) {
    // CheckHandRestriction chooses its own suggestion, so fail() is not used here.
    if (!CheckHandRestriction(group, *imageHand, image)) return false;
  }
  // The limit itself fails: at 40 degrees, an angle of 39 passes and one of 40 gives RotateHand.
  if (!(PalmAngle(hand) < maxAngleAwayFromPhone)) return fail(MoveSuggestion::RotateHand);
  return IsWithinReach(hand, camera, handMaxDistance) || fail(MoveSuggestion::MoveCloser);
}

bool PosePresenceAggregator::CheckHandRestriction(const HandGroup& group, const pose::HandPose& imageHand,
                                                  const CameraImageConfig& image) {
  bool passed = true, clearOfGrace = true;
  int tooClose = 0, onLowSide = 0;
  for (const Restriction& restriction : group) {
    const BorderRoom room = DistanceToSide(restriction, restriction.landmark, imageHand, image);
    const bool fits = room.For(wasMatching_) >= 0, clear = room.toEnter >= 0;
    passed &= fits;
    clearOfGrace &= clear;
    // A landmark without a side can fail the group but gives no direction, so it stays out of both
    // counts.
    if (!room.lowSide || (fits && clear)) continue;
    ++tooClose;
    onLowSide += *room.lowSide;
  }
  // No located landmark is short of room, so the suggestion is left alone; the group can still
  // fail over a landmark that was not found.
  if (tooClose == 0) return passed;

  const bool oneSide = onLowSide == 0 || onLowSide == tooClose;
  if ((oneSide || clearOfGrace) && group.front().orientation == Orientation::Horizontal) {
    // Two landmarks near the low side give 4 >= 2 and so MoveRight; two near the high side give 0
    // >= 2 and so MoveLeft. One on each side is a tie, 2 >= 2, and gives MoveRight.
    CurrentMoveSuggestion = 2 * onLowSide >= tooClose ? MoveSuggestion::MoveRight : MoveSuggestion::MoveLeft;
  } else {
    CurrentMoveSuggestion = MoveSuggestion::MoveBack;
  }
  return passed;
}

void PosePresenceAggregator::JudgeHandPresence(const engine::HandPoseResult& result) {
  wasMatching_ = isMatching_;
  CurrentMoveSuggestion = result.HasPoses() ? MoveSuggestion::None : MoveSuggestion::GetIntoFieldOfView;
  const bool eitherHand = preset == Preset::AnyHandPresence;
  // Score, position and number of hands play no part here. If the configured hand is required and
  // just the other one is seen, the result fails with the suggestion at None.
  const bool present = result.HasPoses() && (((eitherHand || useLeftHand_) && result.HasLeftHand()) ||
                                             ((eitherHand || !useLeftHand_) && result.HasRightHand()));
  UpdateMatchVerdict(present);
  UpdateVisibilityVerdict(present);
}

}  // namespace orvessa::input
