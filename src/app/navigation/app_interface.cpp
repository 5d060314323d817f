/*
 * Creates the level under its container and destroys it on exit, hiding the simulator canvas in
 * between. While loadedLevel_ is set, a further start changes nothing.
 */
#include "app/navigation/app_interface.h"

#include "app/navigation/navigation_manager.h"

namespace orvessa::app {

void AppInterface::StartExperience() {
  Log::Info("StartingExperience...");
  if (levelPrefab.empty()) return;
  Log::Info("AppInterface: starting {}", levelPrefab);
  if (loadedLevel_) return;
  loadedLevel_ = Instantiate(Templates::Get(levelPrefab), gameLevelContainer.Get());
  simulatorCanvas->SetActive(false);
}

void AppInterface::ExitExperience() {
  Log::Info("ExitingExperience...");
  if (gameLevelContainer) {
    // The exchange empties loadedLevel_, so the next start can build a level again.
    if (const auto level = std::exchange(loadedLevel_, nullptr)) level->Destroy();
    simulatorCanvas->SetActive(true);
  }
  if (const auto navigation = NavigationManager::Instance()) navigation->ExitExperience(true);
}

}  // namespace orvessa::app
