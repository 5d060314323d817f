#include "app/users/guest_play.h"

#include "app/analytics/analytics_manager.h"
#include "app/ports.h"
#include "app/users/user_manager.h"
#include "platform/ui/controls/button.h"

namespace orvessa::app {

void DisableOnGuestPlay::OnCreate() {
  Keep(UserManager::Instance()->OnPlayingAsGuestChanged([this](bool isGuest) { Object().SetActive(!isGuest); }));
}

void DisableOnGuestPlay::OnEnable() { Object().SetActive(!UserManager::Instance()->IsPlayingAsGuest()); }

void PlayAsGuestUIController::OnCreate() {
  Keep(playButton->onClick.Add([this] { PlayAsGuest(); }));
  if (const auto patients = Scene::Find<PlayedPatientSource>()) {
    Keep(patients->WatchPlayingAsPatient([this](bool isPlayingAsPatient) { UpdateVisibility(isPlayingAsPatient); }));
  } else {
    UpdateVisibility(false);
  }
}

void PlayAsGuestUIController::UpdateVisibility(bool isPlayingAsPatient) {
  const auto user = UserManager::Instance()->CurrentUser();
  Object().SetActive(!isPlayingAsPatient && user && user->IsActive());
}

void PlayAsGuestUIController::PlayAsGuest() {
  UserManager::Instance()->PlayAsGuest(true);
  AnalyticsManager::TrackEvent(AnalyticsManager::StartGuestSession);
}

void PlayAsGuestUIController::OnFrame() {
  const SceneObject* parent = Object().Parent();
  if (ensureIsLast && parent && parent->ChildList().back() != &Object()) Object().SetAsLastSibling();
}

}  // namespace orvessa::app
