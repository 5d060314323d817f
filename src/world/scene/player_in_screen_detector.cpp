/*
 * Turns the player's shoulders into a camera position. Pose messages only fill a short queue with
 * both shoulders of the first pose, skipping messages in which either is missing. OnFrame averages
 * that queue to damp jitter, then derives the camera's distance from the shoulders' spacing and
 * its sideways shift from their midpoint.
 */
#include "world/scene/player_in_screen_detector.h"

#include "engine/messages/key_point_pose2d_result.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "pose/results/first_pose.h"

namespace orvessa::world {

std::vector<engine::MessageType> PlayerInScreenDetector::RequestedEvents() {
  return engine::TypesOf<engine::KeyPointPose2dResult>();
}

void PlayerInScreenDetector::OnPublicEvent(const engine::PublicEvent& event) {
  const auto* result = event.As<engine::KeyPointPose2dResult>();
  const auto onScreen = result ? pose::FirstPose(*result, util::CoordinateSystem::Screen) : nullptr;
  if (!onScreen) return;
  const auto left = onScreen->TryGetPosition(leftJDef), right = onScreen->TryGetPosition(rightJDef);
  if (!left || !right) return;
  samples_.push_back({*left, *right});
  if (std::ssize(samples_) > maxSamplesCnt) samples_.pop_front();
}

void PlayerInScreenDetector::OnFrame() {
  if (samples_.size() < 2) return;
  float left = 0, right = 0;
  for (const Sample& sample : samples_) {
    left += sample.left.x;
    right += sample.right.x;
  }
  left /= static_cast<float>(samples_.size());
  right /= static_cast<float>(samples_.size());

  const float screenWidth = Device::ScreenSize().ToFloat().x;
  const float bandWidth = (max.x - min.x) * screenWidth;
  const float ratio = 2 * std::abs(left - right) / bandWidth;
  const float centre = Clamp(left + (right - left) / 2, min.x * screenWidth, max.x * screenWidth);
  const float offset = (centre - screenWidth / 2) / bandWidth;
  // Wider shoulders bring the camera closer: 300 pixels apart in a band of 1000 gives a ratio of
  // 0.6, and if the range admits it, a point 0.4 of the way from minCamDist to maxCamDist.
  const float distance = LerpUnclamped(minCamDist, maxCamDist, 1 - Clamp(ratio, minRatio.x, maxRatio.x));
  const Vector3 wanted{-distance * offset / xToZCurve.Evaluate(offset), camera->Position().y, -distance};
  // A band without width, or a curve value of zero, yields no finite position, and the camera then
  // stays put.
  if (IsFinite(wanted)) camera->SetPosition(Lerp(camera->Position(), wanted, cameraSpeed * Time::Delta()));
  // One frame at or beyond either limit starts the count again from zero.
  timeInGoodRange_ = minRatio.x < ratio && ratio < maxRatio.x ? timeInGoodRange_ + Time::Delta() : 0;
}

}  // namespace orvessa::world
