/*
 * Maps progress to one step and switches objects only when that step changes.
 */
#include "level/ui/hud/level_start_countdown_controller.h"

#include <algorithm>

namespace orvessa::level {

void LevelStartCountdownController::ShowElement(float progress) {
  const float share = progress < 1 ? std::max(progress, 0.0f) : 1;
  // With 3 steps, 0.5 gives 1.5 and so index 1; 1 gives 3, past the end, which shows none.
  const int index = static_cast<int>(static_cast<float>(elements.size()) * share);
  if (index != currentElement_) ShowOnly(index);
}

void LevelStartCountdownController::ShowOnly(int index) {
  currentElement_ = index;
  for (const Ref<SceneObject>& element : elements) element->SetActive(false);
  Object().SetActive(true);
  if (index < std::ssize(elements)) elements[index]->SetActive(true);
}

}  // namespace orvessa::level
