#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orvessa {
class Texture;
}

namespace orvessa::engine {

struct SdkCameraConfig {
  std::array<float, 2> focalLength;     ///< Pixels.
  std::array<float, 2> principalPoint;  ///< Pixels.
  std::array<int, 2> resolution;
};

/// A tracked plane, in the SDK's axes.
struct SdkPlaneData {
  std::array<float, 3> extent;
  std::array<float, 3> position;
  std::array<float, 4> rotation;
  std::vector<float> boundary;  ///< x, y, z of each point.
};

/// A YUV picture with the camera's pose, in the SDK's axes. The views are valid during the call only.
struct SdkCameraFrame {
  std::span<const std::uint8_t> y, u, v;
  double timestamp;
  std::array<float, 3> position;
  std::array<float, 4> rotation;
  std::vector<SdkPlaneData> planes;
};

/// What keeps the analysis from seeing the player, so that the app can tell the person in front of the camera.
enum class SdkCameraProblem {
  None,
  ModelMissing,    ///< A pose model file is not there.
  ModelDamaged,    ///< A pose model cannot be read, or fails on its input.
  NoCamera,        ///< No camera where one was asked for.
  CameraBusy,      ///< The camera is there but cannot be opened.
  NotAllowed,      ///< The camera is there, and the system does not let this user open it.
  CameraGone,      ///< The camera was filming, and then gave no frames.
  FileUnreadable,  ///< The video or picture that stands for the camera cannot be read.
  TooDark,         ///< Frames come, too dark to see anyone.
  Nobody,          ///< Frames come and can be seen, with nobody in them.
  NoHand,          ///< Frames come and can be seen, with no hand held up in them, where a hand alone is looked for.
};

/// The device camera, which the SDK owns because it feeds the analysis. Main thread.
class SdkCamera {
 public:
  virtual void SetupCameraSession(bool frontFacing, int width, int height) = 0;
  virtual void DestroyCameraSession() = 0;
  virtual void PauseCameraSession() = 0;
  virtual void ResumeCameraSession() = 0;

  /// The texture that the SDK keeps filled with the picture; null until it is ready.
  virtual std::shared_ptr<Texture> GetOutputTexture() = 0;
  virtual int GetCameraWidth() = 0;
  virtual int GetCameraHeight() = 0;
  /// Degrees by which the picture must be turned on screen, counter-clockwise, to stand upright.
  virtual int GetCameraOrientation() = 0;
  /// Why the analysis sees nobody, when it knows; an SDK that cannot tell always answers `None`.
  virtual SdkCameraProblem GetProblem() { return SdkCameraProblem::None; }

  /// For a host that supplies its own frames; an SDK that cannot take any ignores these two.
  virtual void UpdateConfig(const SdkCameraConfig& /*config*/, int /*lensFacing*/, float /*sensorRotation*/) {}
  virtual void UpdateFrame(const SdkCameraFrame& /*frame*/) {}

 protected:
  ~SdkCamera() = default;
};

}  // namespace orvessa::engine
