/*
 * Turns the physics callbacks for contact into one kind of event, told apart by its status. Report
 * publishes it only if the object that was touched carries a MarkedCollider, and drops other
 * contacts.
 */
#pragma once

#include "player/core/player_events.h"

namespace orvessa::player {

/// On the player's body: publishes its contacts with marked colliders.
class PlayerColliderEventTriggerer : public Component {
  void OnCollisionEnter(const Collision& collision) override { Report(CollisionStatus::Enter, collision); }
  void OnCollisionStay(const Collision& collision) override { Report(CollisionStatus::Ongoing, collision); }
  void OnCollisionExit(const Collision& collision) override { Report(CollisionStatus::Exit, collision); }

  static void Report(CollisionStatus status, const Collision& collision) {
    // The mark is looked up through the collider, so a contact without one ends here.
    if (!collision.collider) return;
    if (const auto mark = collision.collider->Object().Find<world::MarkedCollider>()) {
      PlayerEventsTrackingSystem::AddEvent(
          PlayerHitMarkedCollider{.status = status, .ColliderTypes = mark->colliderTypes, .collision = collision});
    }
  }
};

}  // namespace orvessa::player
