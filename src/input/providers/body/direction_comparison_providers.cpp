/*
 * Each pose yields one number, the comparison of a reference with a test direction, kept in
 * `latest_`. `Update` smooths it, optionally maps it to the normalised range, and tests the result
 * against the threshold.
 */
#include "input/providers/body/direction_comparison_providers.h"

#include "pose/results/first_pose.h"

namespace orvessa::input {

Vector3 DirectionProvider::GetDirection(const pose::LandmarksContainer& pose) const {
  const auto tail = MeanPosition(pose, from), head = MeanPosition(pose, to);
  return tail && head ? (*head - *tail).Normalized() : Vector3{};
}

void DirectionComparisonProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  const auto pose = pose::FirstPose(result);
  if (!pose) return;
  const Vector3 reference = useConstantReference
                                ? AdjustedReference(constantReference)
                                : Scale(AdjustedReference(referenceDirection.GetDirection(*pose)), scale);
  // Scaling changes the lengths, so both vectors are normalised again before they are compared.
  latest_ = Compare(reference.Normalized(), Scale(testDirection.GetDirection(*pose), scale).Normalized());
}

void DirectionComparisonProvider::Update() {
  smoothed_ = Follow(smoothed_, latest_, updateSpeed, Time::Delta());
  // `smoothed_` stays in the raw unit, so the mapping is not fed back into the next frame's
  // smoothing.
  currentValue_ = normalizeInfo.normalize ? Normalized(smoothed_) : smoothed_;
  SetOnGoing(currentValue_ >= activeThreshold);
}

Vector3 DotProductInputProvider::AdjustedReference(Vector3 reference) const {
  return needsAverageReference ? (reference + averageReference) * 0.5f : reference;
}

float DotProductInputProvider::Normalized(float value) const {
  // Equal limits make a step instead of a division by zero: with both at 0.7, 0.7 gives 0 and 0.8
  // gives 1.
  if (normalizeInfo.min == normalizeInfo.max) return value > normalizeInfo.max ? 1 : 0;
  return InverseLerp(normalizeInfo.min, normalizeInfo.max, value);
}

}  // namespace orvessa::input
