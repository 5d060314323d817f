/*
 * Builds a row of entries from kinds and targets, and rewrites their counts only on frames in
 * which an item was collected. The counts come from a container tag on the player, matched to the
 * entries by kind.
 */
#include "level/ui/collectables/collectables_ui_controller.h"

#include "platform/animation/animator/animator.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"

namespace orvessa::level {

void CollectableTargetUI::Setup(input::CollectableType kind, int target, bool showTargetAmount) {
  type = kind;
  targetAmount = target;
  image->sprite = assetMap->GetImage(kind);
  image->SetEnabled(static_cast<bool>(image->sprite));
  // Needs `targetAmount` already set, as the text and the tick both read it; a target of 0 is
  // ticked at once.
  SetValue(0, showTargetAmount);
}

void CollectableTargetUI::SetValue(int value, bool showTargetAmount) {
  label->SetText(showTargetAmount ? fmt::format("{}/{}", value, targetAmount) : std::to_string(value));
  checkmarkAnimator->SetBool("Show", value == targetAmount);
}

void CollectablesUIController::Clear() {
  // The list is emptied before its objects go, so no entry is left for the frame step to touch.
  for (const auto& entry : std::exchange(entries_, {})) entry->Object().DestroyNow();
  for (const auto& separator : std::exchange(separators_, {})) separator->DestroyNow();
}

void CollectablesUIController::AddItems(const OrderedMap<input::CollectableType, int>& map) {
  SceneObject* row = &container->Object();
  bool isFirst = true;
  for (const auto& [kind, target] : map) {
    // A separator precedes each entry but the first of this call: three kinds get two.
    if (!std::exchange(isFirst, false)) separators_.push_back(Instantiate(separatorPrefab, row));
    auto& entry = Instantiate(entryPrefab, row).Get<CollectableTargetUI>();
    entry.Setup(kind, target, showTargetAmount);
    entries_.push_back(entry);
  }
}

void CollectablesUIController::OnFrame() {
  if (!player::PlayerEventsTrackingSystem::HasEvent<player::PlayerCollectedItemEvent>()) return;
  const auto* collected = player->GetTag<player::CollectablesContainer>();
  if (!collected) return;
  for (const auto& entry : entries_) {
    if (const int* count = collected->map.Find(entry->type)) entry->SetValue(*count, showTargetAmount);
  }
}

}  // namespace orvessa::level
