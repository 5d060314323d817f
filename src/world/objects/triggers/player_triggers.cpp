/*
 * Answers bodies that enter or leave a trigger volume with an event, a boost or a sound, ignoring
 * those that lack the needed component.
 */
#include "world/objects/triggers/player_triggers.h"

#include "input/character/capabilities.h"
#include "level/audio/play_sound.h"

namespace orvessa::world {

void NearCollectibleEventInvoker::OnTriggerEnter(Collider& other) {
  if (other.Object().Find<player::IPlayerController>()) {
    player::PlayerEventsTrackingSystem::AddEvent(player::PlayerNearCollectibleEvent{.type = type});
  }
}

void BoostOnTrigger::OnTriggerExit(Collider& other) {
  if (const auto body = other.Object().Find<input::CanBeBoosted>()) body->Boost(boostSpeedMultiplier, boostTime);
}

void PlayAudioOnTrigger::OnTriggerExit(Collider& other) {
  const SceneObject& body = other.Object();
  // For unit vectors the dot product is the cosine of the angle between them, so 0.5 admits
  // headings within 60 degrees.
  if (body.Find<player::IPlayerController>() && Dot(Object().Forward(), body.Forward()) > 0.5f)
    level::PlaySound(playOnJump);
}

}  // namespace orvessa::world
