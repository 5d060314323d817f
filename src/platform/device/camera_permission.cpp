#include "platform/device/camera_permission.h"

#include "platform/core/process_state.h"

namespace orvessa {
namespace {

struct Installed {
  std::shared_ptr<CameraPermission> system = std::make_shared<CameraPermission>();
};

}  // namespace

CameraPermission& CameraPermission::Current() { return *ProcessState<Installed>().system; }

void CameraPermission::Install(std::shared_ptr<CameraPermission> system) {
  ProcessState<Installed>().system = std::move(system);
}

void CameraPermission::RequestCameraPermission(std::function<void(PermissionAnswer)> onAnswer) {
  onAnswer(PermissionAnswer::Granted);
}

}  // namespace orvessa
