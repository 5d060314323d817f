/*
 * Compares the item that an entering body carries with the pad's kind. A match is taken from the
 * carrier, put into a slot and answered with an effect, an event and a sound, while a mismatch
 * stays with the carrier and can cost points. Slots in use are remembered by index, and a separate
 * count of deliveries grows through OnUnpack.
 */
#include "world/objects/collectables/carriables_unpack_pad.h"

#include "input/character/capabilities.h"
#include "level/audio/play_sound.h"
#include "platform/physics/collider.h"
#include "player/core/player_events.h"
#include "world/objects/effects.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void CarriablesUnpackPad::Setup(CollectableType newType) {
  type = newType;
  UpdateVisuals();
}

int CarriablesUnpackPad::GetNearestAvailablePosition(Vector3 position) const {
  if (std::ssize(unpackPositions) < unpackedItems) return -1;
  int nearest = -1;
  float nearestDistance = kInfinity;
  for (int i = 0; i < std::ssize(unpackPositions); ++i) {
    const float distance = Distance(position, unpackPositions[i]);
    // Skipping on an equal distance keeps the lower index when two slots are equally near.
    if (noneAvailablePositions_.contains(i) || distance >= nearestDistance) continue;
    nearest = i;
    nearestDistance = distance;
  }
  return nearest;
}

Vector3 CarriablesUnpackPad::GetNextUnpackPosition() const {
  return unpackedItems >= 0 && unpackedItems < std::ssize(unpackPositions) ? unpackPositions[unpackedItems] : Vector3{};
}

void CarriablesUnpackPad::OnTriggerEnter(Collider& other) {
  const auto carrier = other.Object().Find<player::CanCarryItems>();
  if (!carrier) return;
  const auto collectable = carrier->GetCarriedItem().As<input::Collectable>();
  if (!collectable) return;
  if (collectable->GetCollectableType() != type) return Refuse(carrier);
  if (const auto item = carrier->UnpackCarriedItem()) Accept(*item);
}

void CarriablesUnpackPad::Accept(player::Carriable& item) {
  // Parented first, so that the local position read next is in the pad's space, as the slots are.
  item.GetTransform().SetParent(&Object());
  const int index = GetNearestAvailablePosition(item.GetTransform().LocalPosition());
  const Vector3 slot = index < 0 ? Vector3{} : unpackPositions[index];
  noneAvailablePositions_.insert(index);
  item.OnUnpack(Object(), slot);
  // Placed from the slot and not from the item, which OnUnpack may have destroyed, as a battery
  // does.
  SpawnEffect(effects.unpackEffect, Object().TransformPoint(slot));
  OnUnpack();
  PlayerEventsTrackingSystem::AddEvent<player::PlayerCorrectPositionUnpack>();
  level::PlaySound(effects.successClip);
}

void CarriablesUnpackPad::Refuse(const Ref<player::CanCarryItems>& carrier) {
  // The attempt is announced even for a carrier without a score; the deduction, its event and the
  // sound need one.
  PlayerEventsTrackingSystem::AddEvent<player::PlayerWrongPositionUnpackAttempt>();
  const auto scorer = carrier.As<player::HasScore>();
  if (!scorer) return;
  scorer->ReducePoints(wrongTypeScoreReduction);
  PlayerEventsTrackingSystem::AddEvent(player::ReducePointsEvent{
      .scoreReduction = -wrongTypeScoreReduction, .position = carrier->GetTransform().Position() + Vector3{0, 2, 0}});
  level::PlaySound(effects.failClip);
}

}  // namespace orvessa::world
