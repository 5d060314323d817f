/*
 * Each usable pose leaves the offsets of the target landmarks from the mean centre in `newData_`.
 * `Update` carries them into `data_` and checks the value for a change of sign. The vector, the
 * value and the on-going state are derived from `data_` on demand.
 */
#include "input/providers/body/center_delta_input_provider.h"

#include <algorithm>

#include "pose/results/first_pose.h"
#include "util/geometry/vector_extensions.h"

namespace orvessa::input {
namespace {

float SignOrZero(float value) { return value == 0 ? 0 : Sign(value); }

}  // namespace

void CenterDeltaInputProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  const auto pose = pose::FirstPose(result);
  const auto centre = pose ? MeanPosition(*pose, center) : std::nullopt;
  if (!centre) return;

  std::vector<Vector3> offsets;
  for (LandmarkDefinition landmark : target) {
    if (const auto position = pose->TryGetPosition(landmark)) offsets.push_back(*position - *centre);
  }
  if (offsets.empty()) return;
  // Averages only the targets that were seen, so a missing one does not pull the mean toward the
  // centre.
  newData_.target = util::VectorExtensions::Sum(offsets) / float(offsets.size());
  newData_.targets = std::move(offsets);
  // Without smoothing the pose counts at once, not at the next `Update`; the pulse still waits for
  // it.
  if (updateSpeed <= 0) data_ = newData_;
}

void CenterDeltaInputProvider::Update() {
  data_.target = Follow(data_.target, newData_.target, updateSpeed, Time::Delta());
  data_.targets = newData_.targets;

  const float value = GetValue();
  // Zero counts as positive. A crossing that is still too small leaves the old side in place, so
  // with `minForPulse` 0.2 a move from -0.5 to 0.1 is silent and the pulse comes on reaching 0.2.
  pulse_ = (value >= 0) != valueWasPositive_ && std::abs(value) >= minForPulse;
  if (pulse_) valueWasPositive_ = value >= 0;
}

// The first target sets the side. With a buffer of 0.05, offsets 0.2 and -0.03 pass, but 0.2 and
// -0.08 do not. With no targets the answer is true and `front()` is not reached.
bool CenterDeltaInputProvider::AreTargetsOnOneSide() const {
  return std::ranges::none_of(data_.targets, [&](Vector3 each) {
    const float component = each[int(axis)];
    return SignOrZero(component) != SignOrZero(data_.targets.front()[int(axis)]) && std::abs(component) > buffer;
  });
}

float CenterDeltaInputProvider::GetValue() const {
  const Vector3 vector = GetVectorValue();
  if (!constraints.x.Allows(vector.x) || !constraints.y.Allows(vector.y) || !constraints.z.Allows(vector.z)) return 0;
  if (allTargetsSameSide && !AreTargetsOnOneSide()) return 0;

  const float component = vector[int(axis)];
  // With distances 0 and 0.3, a component of -0.15 gives magnitude 0.5 and value -0.5.
  const float beyond = std::abs(component) - minDistance;
  // With equal distances the value is a step, which a division would leave undefined at the step itself.
  const float magnitude = beyond == 0 ? 0 : Clamp01(beyond / (maxDistance - minDistance));
  return absoluteValue ? magnitude : SignOrZero(component) * magnitude;
}

bool CenterDeltaInputProvider::GetOnGoing() const {
  const float value = GetValue();
  switch (onGoingType) {
    case OnGoingTargetType::Greater:
      return value > onGoingTarget;
    case OnGoingTargetType::Smaller:
      return value < onGoingTarget;
    case OnGoingTargetType::GreaterAbs:
      return std::abs(value) > onGoingTarget;
    case OnGoingTargetType::SmallerAbs:
      return std::abs(value) < onGoingTarget;
    case OnGoingTargetType::NotEqual:
      break;
  }
  return value != onGoingTarget;
}

}  // namespace orvessa::input
