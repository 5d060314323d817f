#pragma once

#include <string>

#include "platform/device/camera_permission.h"

namespace orvessa::camera {

/// The leave to use a Video4Linux camera: the system's access rights on its device file, which the user's groups grant
/// (usually "video"). Nothing can be asked of the user here, so a question is answered at once from those rights; a
/// refusal is never final, as the rights may change while the app runs. A device that is not there is no refusal: the
/// engine then says that there is no camera.
class DevicePermission final : public CameraPermission {
 public:
  explicit DevicePermission(std::string device) : device_(std::move(device)) {}

  bool HasCameraPermission() const override;
  void RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) override;

 private:
  std::string device_;
};

}  // namespace orvessa::camera
