/*
 * Gives each registered racer an icon and sets its height from the racer's progress on every
 * frame.
 */
#include "level/ui/race/race_track_progress_ui_controller.h"

#include "player/core/player_controller.h"

namespace orvessa::level {

void RaceTrackProgressUIController::RegisterPlayer(player::IPlayerController& racer) {
  constexpr int kAboveOthers = 10;
  const bool isLocal = racer.HasTag<player::IsLocalPlayerTag>();
  SceneObject& icon = Instantiate(isLocal ? localPlayerIcon : remotePlayerIcon, &iconsContainer->Object());
  icon.SetSiblingIndex(isLocal ? kAboveOthers : 0);
  icons_[racer] = RectOf(icon).SetAnchoredPosition({});
  icon.SetActive(true);
}

void RaceTrackProgressUIController::OnFrame() {
  for (const auto& [racer, icon] : icons_) {
    // A racer that is gone or has no lap data leaves its icon where it was.
    if (const auto* race = racer ? racer->GetTag<player::RaceLapsData>() : nullptr) {
      // On a strip 400 high, a progress of 0.25 puts the icon at 100.
      icon->SetAnchoredPosition({0, iconsContainer->Height() * race->GetRaceProgress()});
    }
  }
}

}  // namespace orvessa::level
