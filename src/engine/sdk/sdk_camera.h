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

  /// For a host that supplies its own frames; an SDK that cannot take any ignores these two.
  virtual void UpdateConfig(const SdkCameraConfig& /*config*/, int /*lensFacing*/, float /*sensorRotation*/) {}
  virtual void UpdateFrame(const SdkCameraFrame& /*frame*/) {}

 protected:
  ~SdkCamera() = default;
};

}  // namespace orvessa::engine
