/*
 * Ties the launcher's and the main scene's names to their builder functions, and has the intro
 * music registered too.
 */
#include "content/app/app_content.h"

#include "app/startup/launcher.h"
#include "content/screens/shell_screens.h"
#include "platform/scene/scene_loader.h"

namespace orvessa::content {

void RegisterAppScenes() {
  SceneLoader::Register(app::kLauncherScene, BuildLauncherScene);
  SceneLoader::Register(app::kMainScene, BuildMainScene);
  RegisterGamifiedAppIntroMusic();
}

}  // namespace orvessa::content
