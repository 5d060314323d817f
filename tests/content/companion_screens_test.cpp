#include <fmt/format.h>

#include "catalog/localization/localization_manager.h"
#include "content/companion/companion_content.h"
#include "content/content.h"
#include "devlink/companion/companion_app_menu_controller.h"
#include "platform/core/enum_names.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/visible_texts.h"
#include "support/screenshots.h"
#include "support/simulator_test.h"

namespace orvessa::content {
namespace {

using devlink::CompanionAppMenuController;

class CompanionScreens : public test::SimulatorTest {
 protected:
  CompanionScreens() { RegisterContent(); }
  OffscreenScreen screen;
};

TEST_F(CompanionScreens, EachScreenIsTranslatedInEveryLanguage) {
  for (const auto language : {catalog::Language::English, catalog::Language::Hebrew, catalog::Language::Arabic}) {
    SCOPED_TRACE(EnumName(language));
    catalog::LocalizationManager::ChangeLanguage(language);
    for (const std::string_view scene : {kCompanionSplashScene, kCompanionMenuScene,
                                         CompanionAppMenuController::kQrScene, CompanionAppMenuController::kAppScene}) {
      SCOPED_TRACE(scene);
      SceneLoader::Load(scene);
      RunFor(1.5);
      const std::vector<std::string> texts = VisibleTexts();
      EXPECT_FALSE(texts.empty());
      for (const std::string& text : texts) EXPECT_FALSE(text.starts_with("companion_")) << "an untranslated key";
      if (test::ScreenshotFolder())
        test::KeepScreenshot(screen.Capture(), fmt::format("{}-{}", scene, EnumName(language)));
    }
  }
}

}  // namespace
}  // namespace orvessa::content
