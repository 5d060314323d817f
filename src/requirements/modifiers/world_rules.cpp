/*
 * Applies its settings once, as the mission starts: a trigger sphere around each collectable under
 * the container, and one physics-wide switch.
 */
#include "requirements/modifiers/world_rules.h"

#include "input/character/capabilities.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "world/objects/triggers/player_triggers.h"

namespace orvessa::requirements {

void NearCollectableEventLevelModifier::OnStart() {
  if (!container) return;
  for (const auto& item : container->FindAllInChildren<input::Collectable>()) {
    // The sphere gets a child object of its own, which leaves the item's own colliders as they
    // are.
    SceneObject& surroundings = item->GetTransform().AddChild("Near collectable");
    surroundings.Add<SphereCollider>({.radius = radius, .isTrigger = true});
    surroundings.Add<world::NearCollectibleEventInvoker>().type = item->GetCollectableType();
  }
}

void PhysicsModifier::OnStart() { Physics::SetQueriesHitTriggers(queriesHitTriggers); }

}  // namespace orvessa::requirements
