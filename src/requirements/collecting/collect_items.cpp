/*
 * Decides when a collecting objective is met, either by watching one item found through its id or
 * by reading the player's running count. The search repeats on updates until it succeeds and then
 * keeps its result, so the check itself just reads a flag.
 */
#include "requirements/collecting/collect_items.h"

#include "platform/scene/scene.h"
#include "player/core/collectables_controller.h"
#include "player/core/player_character_controller.h"
#include "world/objects/collectables/collectable_mineral.h"
#include "world/objects/collectables/collectable_oxygen_tank.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {

bool CollectDroppedItemWithId::IsMet() { return collectableItem_ && collectableItem_->collected; }

void CollectDroppedItemWithId::LookForItem(const SceneObject* within) {
  if (collectableItem_) return;
  for (const auto& named : within ? within->FindAllInChildren<world::ObjectId>() : Scene::FindAll<world::ObjectId>()) {
    // An object with the right id but no collectable below it leaves the reference empty, and the
    // loop goes on to the next match.
    if (named->id == objectId) collectableItem_ = named->Object().FindInChildren<world::CollectableItem>();
    if (collectableItem_) return;
  }
}

bool CollectItemsRequirement::IsMet() {
  if (!controller) controller = LevelPlayer()->Object().Get<player::CollectablesController>();
  const std::type_info& itemClass =
      type == Type::Oxygen ? typeid(world::CollectableOxygenTank) : typeid(world::CollectableMineral);
  // An amount of 0 is met at the first check.
  return controller->GetCollectableAmount(itemClass) >= amount;
}

}  // namespace orvessa::requirements
