#include "content/screens/catalog_screens.h"

#include "content/kit/kit.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::content {

void SetCatalogTemplates(screens::AppScreensManager& stack) {
  stack.homeScreen = [](SceneObject& root) {
    root.Add<screens::MainScreenController>();
    MakePage(root, {.title = "home_title"});
  };
}

}  // namespace orvessa::content
