/*
 * Opens and closes the catalog's pages and its image and video viewers. A page is opened through
 * the stack and then filled with the data it shows; one that is open already is refilled in place,
 * so there is no second copy to go back to. The viewers are pushed directly instead, so each
 * opening adds a new one on top. Closing takes the topmost screen of the type asked for.
 */
#include "screens/catalog/game_experience_levels_controller.h"
#include "screens/catalog/see_all_screen_controller.h"
#include "screens/game_intro/experience_intro_controller.h"
#include "screens/game_intro/experience_settings_controller.h"
#include "screens/stack/app_screens_manager.h"
#include "screens/viewers/video_viewer_controller.h"

namespace orvessa::screens {

using catalog::GameExperience;

void AppScreensManager::OpenIntroExperiencePage(GameExperience& gameExperience, bool animate) {
  // The experience is set after OpenScreen returns, so with `animate` the slide has been started
  // by then. The page is empty only when the manager is no longer alive.
  if (const auto page = OpenScreen<ExperienceIntroController>(gameExperienceIntroScreen, nullptr, animate))
    page->SetGameExperience(gameExperience);
}

void AppScreensManager::CloseExperienceIntroScreen(bool animate) {
  CloseScreen<ExperienceIntroController>(nullptr, animate);
}

void AppScreensManager::OpenExperienceModeScreen(GameExperience& gameExperience, bool animate) {
  if (const auto page = OpenScreen<ExperienceIntroModesController>(gameExperienceModeScreen, nullptr, animate))
    page->SetGameExperience(gameExperience);
}

void AppScreensManager::CloseExperienceModeScreen(bool animate) {
  CloseScreen<ExperienceIntroModesController>(nullptr, animate);
}

void AppScreensManager::OpenExperienceSettingsPage(const GameExperience& gameExperience, bool animate) {
  if (const auto page = OpenScreen<ExperienceSettingsController>(gameExperienceSettingsScreen, nullptr, animate))
    page->SetGameExperience(gameExperience);
}

void AppScreensManager::CloseExperienceSettingsScreen(bool animate) {
  CloseScreen<ExperienceSettingsController>(nullptr, animate);
}

// A null mode is passed on to the page unchanged. Opening the levels again with another experience
// or mode refills the page that is there.
void AppScreensManager::OpenLevelsExperienceScreen(const GameExperience& gameExperience,
                                                   const catalog::GameExperienceMode* gameExperienceMode,
                                                   bool animate) {
  if (const auto page = OpenScreen<GameExperienceLevelsController>(gameExperienceLevelsController, nullptr, animate))
    page->SetGameExperience(gameExperience, gameExperienceMode);
}

void AppScreensManager::CloseExperienceLevelsScreen(bool animate) {
  CloseScreen<GameExperienceLevelsController>(nullptr, animate);
}

void AppScreensManager::OpenSeeAllScreen(const catalog::GameCategory& category, bool animate) {
  if (const auto page = OpenScreen<SeeAllScreenController>(seeAllScreenController, nullptr, animate))
    page->PopulateUI(category);
}

void AppScreensManager::CloseSeeAllScreen(bool animate) { CloseScreen<SeeAllScreenController>(nullptr, animate); }

// Both pages go without a slide, hence out of sight at once, and either may be missing. The
// settings and see-all pages are not asked for here.
void AppScreensManager::CloseAlScreens() {
  Log::Info("CloseAlScreens");
  CloseExperienceIntroScreen(false);
  CloseExperienceLevelsScreen(false);
}

void AppScreensManager::OpenImageViewer(Ref<Image> orgImg) {
  // Push does not check this itself, unlike OpenScreen, and it needs a living object as the parent
  // of the viewer.
  if (!IsAlive()) return;
  const auto viewer = Push<ImageViewerController>(imageViewer);
  // The sprite is read from the thumbnail, so an empty reference skips the set-up; the viewer is
  // on the stack all the same.
  if (orgImg) viewer->SetupByImage(orgImg, orgImg->sprite);
}

// The argument is ignored: even with true the viewer is removed at once, without the stack's
// slide.
void AppScreensManager::CloseImageViewer(bool) { CloseScreen<ImageViewerController>(nullptr, false); }

void AppScreensManager::OpenVideoViewer(Ref<Image> orgImg, const std::string& clip) {
  if (!IsAlive()) return;
  const auto viewer = Push<VideoViewerController>(videoViewer);
  // The thumbnail is passed with an empty second argument, as the content comes from the clip in
  // the next call. Unlike for images, this is called for an empty thumbnail too.
  viewer->SetupByImage(orgImg, {});
  viewer->Setup(clip);
}

void AppScreensManager::CloseVideoViewer(bool) { CloseScreen<VideoViewerController>(nullptr, false); }

}  // namespace orvessa::screens
