#include "app/device/camera_permission_manager.h"
#include "app/startup/load_app_controllers.h"
#include "content/app/app_content.h"

namespace orvessa::content {

void BuildMainScene(SceneObject& root) {
  root.AddChild("AppControllerLoader").Add<app::LoadAppControllers>().AppControllerPrefab = BuildAppControllers;
  root.AddChild("CameraPermission").Add<app::CameraPermissionManager>();
}

}  // namespace orvessa::content
