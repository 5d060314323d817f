/*
 * Pulls trapped bodies towards the trap's centre each frame. Entry tags a player and, if
 * shouldBlock is set, notifies the target; exit undoes both and plays a sound for a body that was
 * held. The pull itself does not depend on shouldBlock.
 */
#include "world/objects/hazards/block_forward_trap.h"

#include "level/audio/play_sound.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "player/core/player_controller.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

void BlockForwardTrap::OnTriggerEnter(Collider& other) {
  const auto target = other.Object().Find<input::CanBeTrapped>();
  if (!target || !target->CanBeTrappedNow()) return;
  if (const auto victim = other.Object().Find<player::IPlayerController>()) victim->AddTag<player::InGeyserTag>();
  if (shouldBlock) target->OnEnterTrap();
  trapped_.push_back(target);
}

void BlockForwardTrap::OnTriggerExit(Collider& other) {
  const auto target = other.Object().Find<input::CanBeTrapped>();
  if (!target) return;
  // One that was caught gets free even if it could not be caught now.
  const bool wasTrapped = EraseFirst(trapped_, target);
  // A body that entered while it could not be trapped, but can be now, still gets the release,
  // without the sound.
  if (!wasTrapped && !target->CanBeTrappedNow()) return;
  if (const auto victim = other.Object().Find<player::IPlayerController>()) victim->RemoveTag<player::InGeyserTag>();
  if (shouldBlock) target->OnExitTrap();
  if (wasTrapped) level::PlaySound(playOnRelease, releaseVolume);
}

void BlockForwardTrap::OnFrame() {
  const Vector3 centre = Object().Position();
  for (const auto& target : trapped_) {
    if (!target) continue;
    SceneObject& body = target->GetTransform();
    // Strongest at the centre and never below 0.1: a distance of 1.5 gives 0.5, and 2.7 or more
    // gives 0.1.
    const float grip = 1 - std::min(Distance(centre, body.Position()) / 3, 0.9f);
    body.SetPosition(Lerp(body.Position(), centre, grip * Time::Delta() * pullStrength));
  }
}

}  // namespace orvessa::world
