/*
 * Fills the stack's template fields with build functions; no screen is built here, as only the
 * functions themselves are stored.
 */
#include "content/screens/catalog_screens.h"

#include "content/screens/catalog/catalog_templates.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::content {

void SetCatalogTemplates(screens::AppScreensManager& stack) {
  stack.homeScreen = BuildHomeScreen;
  stack.seeAllScreenController = BuildSeeAllScreen;
  stack.gameExperienceLevelsController = BuildLevelsScreen;
  stack.gameExperienceIntroScreen = BuildGameIntroScreen;
  stack.gameExperienceModeScreen = BuildModeIntroScreen;
  stack.gameExperienceSettingsScreen = BuildGameSettingsScreen;
  stack.imageViewer = BuildImageViewer;
  stack.videoViewer = BuildVideoViewer;
}

}  // namespace orvessa::content
