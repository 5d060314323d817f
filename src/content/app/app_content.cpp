#include "content/app/app_content.h"

#include "app/startup/launcher.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::content {

void RegisterAppScenes() {
  SceneLoader::Register(app::kLauncherScene, BuildLauncherScene);
  SceneLoader::Register(app::kMainScene, BuildMainScene);
}

}  // namespace orvessa::content
