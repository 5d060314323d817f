#pragma once

#include <memory>

#include "engine/sdk/sdk_camera.h"
#include "vision/picture.h"

namespace orvessa {
class ImageTexture;
}

namespace orvessa::camera {

/// The camera session of the camera engine: its texture shows the frames that the pose model looked at, as they are,
/// unmirrored. Main thread only.
class FrameCamera final : public engine::SdkCamera {
 public:
  FrameCamera();
  ~FrameCamera();

  bool IsPaused() const { return paused_; }
  /// Shows the frame from the next draw on, when a session is open.
  void Show(std::shared_ptr<const vision::Picture> frame);

  void SetupCameraSession(bool frontFacing, int width, int height) override;
  void DestroyCameraSession() override;
  void PauseCameraSession() override { paused_ = true; }
  void ResumeCameraSession() override { paused_ = false; }
  /// Null until the session has its first frame.
  std::shared_ptr<Texture> GetOutputTexture() override;
  int GetCameraWidth() override;
  int GetCameraHeight() override;
  int GetCameraOrientation() override { return 0; }
  engine::SdkCameraProblem GetProblem() override { return problem_; }
  void SetProblem(engine::SdkCameraProblem problem) { problem_ = problem; }

 private:
  std::shared_ptr<ImageTexture> texture_;
  std::shared_ptr<const vision::Picture> shown_;
  engine::SdkCameraProblem problem_ = engine::SdkCameraProblem::None;
  bool open_ = false;
  bool paused_ = false;
};

}  // namespace orvessa::camera
