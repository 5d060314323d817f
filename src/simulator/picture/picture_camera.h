#pragma once

#include <memory>

#include "engine/sdk/sdk_camera.h"
#include "simulator/capture.h"

namespace orvessa {
class PaintedTexture;
}

namespace orvessa::simulator {

/// The camera session. Its picture is upright and square whatever size is asked for: covering a view of the screen's
/// shape, it then shows just what the analysis sees, in either orientation. It is painted only when it is drawn, on a
/// picture of the room that is painted once for each way the camera faces.
class PictureCamera final : public engine::SdkCamera {
 public:
  static constexpr int kSize = 720;

  bool IsFrontFacing() const { return frontFacing_; }
  bool IsPaused() const { return paused_; }
  void Show(const std::vector<Skeleton>& people);

  void SetupCameraSession(bool frontFacing, int width, int height) override;
  void DestroyCameraSession() override;
  void PauseCameraSession() override { paused_ = true; }
  void ResumeCameraSession() override { paused_ = false; }
  std::shared_ptr<Texture> GetOutputTexture() override;
  int GetCameraWidth() override { return kSize; }
  int GetCameraHeight() override { return kSize; }
  int GetCameraOrientation() override { return 0; }

 private:
  class LiveTexture;

  std::shared_ptr<const PaintedTexture> rooms_[2];  ///< Facing the patient, and away.
  std::shared_ptr<LiveTexture> texture_;
  bool frontFacing_ = true;
  bool paused_ = false;
};

}  // namespace orvessa::simulator
