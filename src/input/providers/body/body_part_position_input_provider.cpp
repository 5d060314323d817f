/*
 * Pose results set the raw pointer position of one landmark and feed the screen and world
 * histories, while `Update` draws the smooth position toward the latest raw one.
 */
#include "input/providers/body/body_part_position_input_provider.h"

#include "pose/results/first_pose.h"

namespace orvessa::input {

void BodyPartPositionInputProvider::Update() {
  Vector3& smooth = inputData_->BodyPartSmoothScreenPos;
  // At speed 10, a frame of 0.02 s gives a factor of 0.2.
  smooth = Lerp(smooth, inputData_->BodyPartRawScreenPos, Time::Delta() * movementSpeed);
}

void BodyPartPositionInputProvider::ProcessPose3dResult(const engine::KeyPointPose3dResult& result) {
  // The data is built with a window of 3, so by default the first result resizes it to 4.
  inputData_->EnsureWindowSizeOf(positionWindowSize);
  const auto onScreen = pose::FirstPose(result, util::CoordinateSystem::Screen);
  if (!onScreen) return;
  if (const auto pixel = onScreen->TryGetPosition(screenPositionLandmark)) {
    inputData_->BodyPartRawScreenPos =
        PointerFrame::Centred(yStartOrigin, ySize, xOffset).Map(*pixel, screenOutputRemapping);
    inputData_->history.screen.Ingest(inputData_->BodyPartRawScreenPos);
  }
  if (const auto position = pose::FirstPose(result)->TryGetPosition(screenPositionLandmark)) {
    inputData_->history.world.Ingest(*position);
  }
}

}  // namespace orvessa::input
