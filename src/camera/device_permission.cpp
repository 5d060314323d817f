#include "camera/device_permission.h"

#include <unistd.h>

#include <cerrno>

#include "platform/core/log.h"

namespace orvessa::camera {

// A camera that is not there refuses nothing: the level starts and says that there is no camera, rather than asking
// for a leave that no one can give.
bool DevicePermission::HasCameraPermission() const {
  return ::access(device_.c_str(), R_OK | W_OK) == 0 || errno == ENOENT;
}

void DevicePermission::RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) {
  const bool granted = HasCameraPermission();
  if (!granted) Log::Warn("Camera engine: this user may not open {}; a member of its group (often video) may", device_);
  onAnswer(granted ? PermissionAnswer::Granted : PermissionAnswer::Denied);
}

}  // namespace orvessa::camera
