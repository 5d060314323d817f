/*
 * Builds the main scene from the app screens, the gamified home, the camera permission manager and
 * a loader that receives BuildAppControllers as its prefab.
 */
#include "app/device/camera_permission_manager.h"
#include "app/startup/load_app_controllers.h"
#include "content/app/app_content.h"
#include "content/screens/home/gamified_home.h"
#include "content/screens/screen_content.h"
#include "devlink/server/development_link_panel.h"

namespace orvessa::content {

void BuildMainScene(SceneObject& root) {
  root.AddChild("AppControllerLoader").Add<app::LoadAppControllers>().AppControllerPrefab = BuildAppControllers;
  root.AddChild("CameraPermission").Add<app::CameraPermissionManager>();
  AddAppScreens(root);
  AddGamifiedHome(root);
  // Without a requested port, none of the link's objects are created.
  if (const auto port = devlink::RequestedDevelopmentLinkPort()) AddDevelopmentLink(root, *port);
}

}  // namespace orvessa::content
