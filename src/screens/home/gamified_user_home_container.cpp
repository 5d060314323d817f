/*
 * Places the 3D home beneath its own object and passes control between it, the 2D screens and the
 * navigation manager. The home is built inactive and gets its container on the first frame;
 * showing it hides the 2D frame, and leaving it brings the frame back. Around a level, loading
 * waits for the ship's dive, the home is then switched off, and the return shows it again with the
 * last result. The button of the 2D screens enters by the same Show, without a result.
 */
#include "screens/home/gamified_user_home_container.h"

#include "app/access/app_access_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/startup/load_app_controllers.h"
#include "app/users/user_manager.h"
#include "level/audio/game_audio_manager.h"
#include "people/missions/user_mission_manager.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "screens/lock/app_screen_container.h"

namespace orvessa::screens {

void GamifiedUserHomeContainer::OnCreate() {
  while (Object().ChildCount() > 0) Object().Child(0).DestroyNow();
  // Leaves userMissionsScreen_ null, which is why the other methods test it before use.
  if (app::LoadAppControllers::RequiresReloading()) return;
  // Created inactive, so the search on the next line has to include inactive objects. The
  // controller's Show activates it.
  SceneObject& home = Instantiate(controllerTemplate, {.parent = &Object(), .active = false, .name = "GamifiedHome"});
  userMissionsScreen_ = home.FindInChildren<GamifiedUserHomeController>(Inactive::Include);
}

void GamifiedUserHomeContainer::OnFirstFrame() {
  appScreenContainer_ = Scene::Find<AppScreenContainer>(Inactive::Include);
  if (userMissionsScreen_) userMissionsScreen_->Initialize(*this);
}

void GamifiedUserHomeContainer::Show(std::optional<std::string> lastResultID) {
  if (userMissionsScreen_) userMissionsScreen_->Show(std::move(lastResultID));
}

void GamifiedUserHomeContainer::HideFrame() { ShowFrame(false); }

// The 2D screens are told that a level runs while the 3D home covers them, hence the negation.
void GamifiedUserHomeContainer::ShowFrame(bool shown) {
  if (appScreenContainer_) appScreenContainer_->SetLevelRunning(!shown);
}

void GamifiedUserHomeContainer::ExitToFrame() {
  if (const auto audio = level::GameAudioManager::Instance()) audio->FadeMasterVolumeOut(0);
  ShowFrame(true);
}

void GamifiedUserHomeContainer::OpenLoadingScreen(std::function<void()> onLoaded) {
  // Only one wait is kept, so a second request drops the callback of the first.
  loading_.Stop();
  loading_ = StartRoutine(WaitForDive(std::move(onLoaded)));
}

Routine GamifiedUserHomeContainer::WaitForDive(std::function<void()> onLoaded) {
  const Ref<GamifiedUserHomeController> home = userMissionsScreen_;
  // Ends as well when the home is null or gone; otherwise onLoaded would not be called and the
  // level could not go on loading.
  co_await Until([home] { return !home || home->IntoLevelAnimationFinished(); });
  onLoaded();
}

void GamifiedUserHomeContainer::Deactivate() {
  if (userMissionsScreen_) userMissionsScreen_->Object().SetActive(false);
}

// Only the last level played counts for the result. If none was played, the id stays empty and the
// ship returns without waiting.
void GamifiedUserHomeContainer::Reactivate(const std::vector<app::PlayedLevel>& playedLevels) {
  std::optional<std::string> resultId;
  if (!playedLevels.empty()) {
    const app::PlayedLevel& last = playedLevels.back();
    resultId = last.ResultId;
    if (last.Configuration && last.Configuration->IsForMissionLevel() && people::UserMissionManager::HasInstance()) {
      people::UserMissionManager& missions = *people::UserMissionManager::Instance();
      // Recorded before Show, so the manager already knows the level and mission when the home
      // comes back.
      missions.LastPlayedMissionLevel = last.ResultId.value_or("");
      missions.LastPlayedMissionId = last.Configuration->missionConfiguration->missionId;
    }
  }
  Device::SetOrientation(Orientation::Portrait);
  Show(std::move(resultId));
}

void StartGameViewButton::OnCreate() {
  if (image) image->sprite = inactiveImage;
  if (button) Keep(button->onClick.Add([this] { ShowUserMissionsScreen(); }));
  // Hidden until the role is known to have the home.
  Object().SetActive(false);
  // Without an access manager the button stays hidden.
  if (app::AppAccessManager::HasInstance()) {
    Keep(app::AppAccessManager::Instance()->OnAccessChanged(
        [this](const app::AppAccess& access) { Object().SetActive(access.EnableGamifiedHomeScreen()); }));
  }
  if (!people::UserMissionManager::HasInstance()) return;
  missions_ = people::UserMissionManager::Instance()->OnActiveMissionsUpdated(
      [self = Ref(*this)](const people::UserMissionManager::Missions& missions) {
        if (self) self->OnMissionUpdated(missions);
      });
}

// The image alone tells whether missions exist; the button can be pressed either way.
void StartGameViewButton::OnMissionUpdated(const std::vector<people::UserMissionPtr>& missions) {
  if (image) image->sprite = missions.empty() ? inactiveImage : activeImage;
}

// Opens the home only with an active mission. Otherwise a dialog explains why not, with a subtitle
// for therapists or for other users.
void StartGameViewButton::ShowUserMissionsScreen() {
  if (people::UserMissionManager::HasInstance() && people::UserMissionManager::Instance()->HasActiveMission()) {
    if (const auto home = Scene::Find<GamifiedUserHomeContainer>(Inactive::Include)) home->Show(std::nullopt);
    return;
  }
  const bool therapist = app::UserManager::IsPhysician();
  app::PredefinedDialogs::ShowInfoDialog("info_dialogue_no_active_mission_title",
                                         therapist ? "info_dialogue_no_active_mission_subtitle_therapist"
                                                   : "info_dialogue_no_active_mission_subtitle_user");
}

}  // namespace orvessa::screens
