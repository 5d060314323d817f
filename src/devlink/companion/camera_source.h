#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/bitmap.h"

namespace orvessa::devlink {

/// The pictures of a camera, as the pairing screen reads them. Main thread.
class CameraSource {
 public:
  virtual ~CameraSource() = default;
  virtual bool IsPlaying() const = 0;
  /// Looks for a new picture; answers whether one came since the last call.
  virtual bool Update() = 0;
  /// The newest picture, empty before the first.
  virtual const Bitmap& Picture() const = 0;
  virtual bool IsFrontFacing() const { return false; }
  /// How far the picture must turn to stand upright, in degrees.
  virtual int VideoRotationAngle() const { return 0; }
  virtual bool VideoVerticallyMirrored() const { return false; }
};

/// A camera that films a picture file, PNG or JPEG: read again whenever the file changes.
class FileCamera final : public CameraSource {
 public:
  explicit FileCamera(std::filesystem::path file) : file_(std::move(file)) {}

  bool IsPlaying() const override { return true; }
  bool Update() override;
  const Bitmap& Picture() const override { return picture_; }

 private:
  std::filesystem::path file_;
  std::optional<std::filesystem::file_time_type> readAt_;
  Bitmap picture_;
};

/// A Video4Linux camera such as /dev/video0, filmed in YUYV at about the size asked for. Throws std::runtime_error
/// when the device cannot be opened or films no YUYV.
std::unique_ptr<CameraSource> OpenV4l2Camera(const std::string& device, int width, int height);

/// The companion's camera: by default the first Video4Linux device that opens, or none. Main thread.
using CameraFactory = std::function<std::unique_ptr<CameraSource>(bool frontFacing)>;
void UseCamera(CameraFactory factory);
std::unique_ptr<CameraSource> OpenCamera(bool frontFacing);

}  // namespace orvessa::devlink
