/*
 * Redraws a widget when it is enabled and, if it asks for that, after progression changes while it
 * stays enabled.
 */
#include "people/progress/user_progression_behaviour.h"

#include "people/progress/user_progression_manager.h"

namespace orvessa::people {

void UserProgressionBehaviour::OnEnable() {
  KeepWhileEnabled(UserProgressionManager::Instance().RegisterOnUserProgressionChange([this] {
    if (autoUpdateUI) UpdateUI();
  }));
  // The skip is used up only when progression is allowed; otherwise it stays set for a later
  // enabling.
  if (UserProgressionManager::IsReady() && !std::exchange(dontUpdateOnEnabled_, false)) UpdateUI();
}

}  // namespace orvessa::people
