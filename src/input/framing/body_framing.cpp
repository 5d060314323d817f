// The framing judge's rules for a body.
#include <algorithm>
#include <cmath>

#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "input/framing/pose_presence_aggregator.h"
#include "pose/containers/poses.h"

namespace orvessa::input {

using enum pose::LandmarkDefinition;

void PosePresenceAggregator::BuildBodyRestrictions() {
  using Judge = PosePresenceAggregator;
  // Taking the absolute value first makes repeated calls harmless: 0.1 becomes -0.1 for the left
  // hand however often this runs.
  centerOffset = useLeftHand_ ? -std::abs(centerOffset) : std::abs(centerOffset);
  // CheckPose walks this list in order and stops at the first failure, so the shoulders'
  // suggestion wins over the hips' and the hips' over the ankles'.
  bodyRestrictions_ = {
      {LeftShoulder, &Judge::shouldersSide, Orientation::Horizontal},
      {LeftShoulder, &Judge::shouldersTopBottom, Orientation::Vertical},
      {LeftHip, &Judge::hipsSide, Orientation::Horizontal},
      {LeftHip, &Judge::hipsTopBottom, Orientation::Vertical},
      {LeftAnkle, &Judge::anklesSide, Orientation::Horizontal},
      {LeftAnkle, &Judge::anklesTopBottom, Orientation::Vertical},
  };
  // If this removes every entry, CheckPose accepts any result that has a pose.
  std::erase_if(bodyRestrictions_, [this](const Restriction& r) { return !(this->*r.minDistanceToSide).IsActive(); });
}

void PosePresenceAggregator::JudgeBody(const engine::KeyPointPose2dResult& result) {
  // UpdateMatchVerdict and the grace rule work from the verdict as it stood before this result, so
  // it is saved before anything can change it.
  wasMatching_ = isMatching_;
  CurrentMoveSuggestion = result.HasPoses() ? MoveSuggestion::None : MoveSuggestion::GetIntoFieldOfView;
  CountPersons(result.Count());
  // The test for poses must come first, because CheckPose reads the first pose without asking
  // whether there is one.
  UpdateMatchVerdict(result.HasPoses() && CheckPose(result));
  UpdateVisibilityVerdict(result.HasPoses());

  // The off-centre warning is for a framed player with no other suggestion. Without poses a
  // suggestion is already set, so a centre left over from an earlier result is not used.
  if (!isMatching_ || !HasCenter() || CurrentMoveSuggestion != MoveSuggestion::None) return;
  // The band moves with the offset: at 0.1 and a width of 0.32, a centre below 0.42 gives
  // MoveRight and one above 0.78 gives MoveLeft.
  if (normalizedCenterPosition_ < centerOffset + warnOnCenterPosition) {
    CurrentMoveSuggestion = MoveSuggestion::MoveRight;
  } else if (normalizedCenterPosition_ > centerOffset + 1 - warnOnCenterPosition) {
    CurrentMoveSuggestion = MoveSuggestion::MoveLeft;
  }
}

void PosePresenceAggregator::CountPersons(int count) {
  // An unchanged count restarts the run. With a limit of 5, four differing counts in a row are
  // ignored and the fifth is taken, even if those five disagree among themselves.
  if (count != NumberOfPersonsDetected && --minCountForMultiPerson_ > 0) return;
  NumberOfPersonsDetected = count;
  minCountForMultiPerson_ = minNumbersForMultiPerson;
}

bool PosePresenceAggregator::CheckPose(const engine::KeyPointPose2dResult& result) {
  const auto image = CameraImageConfig::Of(*result.Camera());
  currentPersonId_ = result[0].PersonId();
  const auto imagePose = result[0].InCoordinates(util::CoordinateSystem::Image, *result.Camera());
  // SidewaysSuggestion reads the centre while the restrictions are checked, so it has to be
  // located before them.
  LocateCenter(*imagePose, image);
  return std::ranges::all_of(bodyRestrictions_, [&](const Restriction& restriction) {
    return CheckRestrictionLeftRight(restriction, *imagePose, image);
  });
}

void PosePresenceAggregator::LocateCenter(const pose::BodyPose& imagePose, const CameraImageConfig& image) {
  hasLeft_ = hasRight_ = false;
  const bool byShoulders = shouldersSide.minDistance > 0;
  // With ankles as the sole positive side distance there is no centre, and the off-centre warning
  // stays silent.
  if (!byShoulders && hipsSide.minDistance <= 0 && anklesSide.minDistance > 0) return;

  const auto left = imagePose.TryGetPosition(byShoulders ? LeftShoulder : LeftHip, MIN_SCORE_FOR_POSITION);
  const auto right = imagePose.TryGetPosition(byShoulders ? RightShoulder : RightHip, MIN_SCORE_FOR_POSITION);
  hasLeft_ = left.has_value();
  hasRight_ = right.has_value();
  if (left) normalizedLeftPosition_ = image.Normalized(*left, Orientation::Horizontal);
  if (right) normalizedRightPosition_ = image.Normalized(*right, Orientation::Horizontal);
  if (left && right) normalizedCenterPosition_ = image.Normalized((*left + *right) / 2, Orientation::Horizontal);
}

bool PosePresenceAggregator::CheckRestrictionLeftRight(const Restriction& restriction, const pose::BodyPose& imagePose,
                                                       const CameraImageConfig& image) {
  const BorderRoom left = DistanceToSide(restriction, restriction.landmark, imagePose, image);
  const BorderRoom right = DistanceToSide(restriction, pose::MirrorHandedness(restriction.landmark), imagePose, image);
  const bool leftFits = left.toEnter >= 0, rightFits = right.toEnter >= 0;
  // toEnter includes the grace, so a pose that passes below can still set a suggestion here;
  // UpdateMatchVerdict clears it if the whole result matches.
  if (!leftFits || !rightFits) {
    const bool sideways = restriction.orientation == Orientation::Horizontal && leftFits != rightFits;
    CurrentMoveSuggestion = sideways ? SidewaysSuggestion() : MoveSuggestion::MoveBack;
  }

  if (left.For(wasMatching_) >= 0 && right.For(wasMatching_) >= 0) {
    conflictingRestriction_.reset();
    return true;
  }
  conflictingRestriction_ = restriction;
  leftConflictingDistance_ = left.For(wasMatching_);
  rightConflictingDistance_ = right.For(wasMatching_);
  return false;
}

MoveSuggestion PosePresenceAggregator::SidewaysSuggestion() const {
  if (hasLeft_ != hasRight_) return hasLeft_ ? MoveSuggestion::MoveLeft : MoveSuggestion::MoveRight;
  // With a width of 0.32, a centre at 0.3 gives MoveRight, one at 0.7 MoveLeft, and one at 0.5
  // falls through to MoveBack.
  if (HasCenter() && normalizedCenterPosition_ <= warnOnCenterPosition) return MoveSuggestion::MoveRight;
  if (HasCenter() && normalizedCenterPosition_ >= 1 - warnOnCenterPosition) return MoveSuggestion::MoveLeft;
  return MoveSuggestion::MoveBack;
}

void PosePresenceAggregator::JudgeInterference(const engine::MultiPoseInterferenceIndicatorResult& result) {
  // The id comes from the last body result with a pose and is -1 before the first. Without an
  // indicator the previous class stays.
  const auto* indicator = currentPersonId_ < 0 ? nullptr : result.ForPerson(currentPersonId_);
  if (!indicator) return;
  const auto amount = indicator->Interference();
  CurrentInterference = amount < 1   ? InterferenceClass::Green
                        : amount < 2 ? InterferenceClass::Yellow
                                     : InterferenceClass::Red;
}

}  // namespace orvessa::input
