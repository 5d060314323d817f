/*
 * Waits out a delay, spawns an item high up and moves it frame by frame to its landing point.
 * DropObjectFromOrbit runs the wait, holds the players' oxygen and passes the landing position to
 * the new DropFromOrbitItem while it is being set up. From then on the item works alone, with one
 * latch for landing and another for collection, so each set of effects runs once.
 */
#include "requirements/spaceflight/drop_from_orbit.h"

#include "platform/core/time.h"
#include "platform/device/input.h"
#include "platform/render/effects/particle_system.h"
#include "platform/scene/scene.h"
#include "player/core/player_character_controller.h"
#include "player/core/player_events.h"
#include "requirements/indicators/object_indicators.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {
namespace {

// Ends emission without stopping or hiding the system, so particles already in the air can live
// out their time. The former rates are not kept.
void Silence(const std::vector<Ref<ParticleSystem>>& effects) {
  for (const auto& effect : effects) {
    if (!effect) continue;
    effect->rateOverTime = 0;
    effect->rateOverDistance = 0;
    effect->bursts.clear();
  }
}

void SwitchOff(const std::vector<Ref<SceneObject>>& objects) {
  for (const auto& object : objects) {
    if (object) object->SetActive(false);
  }
}

}  // namespace

void DropFromOrbitItem::OnCreate() {
  if (item) collectableItem = item->FindInChildren<world::CollectableItem>(Inactive::Include);
  if (groundHitVisuals) groundHitVisuals->SetActive(false);
}

void DropFromOrbitItem::OnFirstFrame() { player::PlayerEventsTrackingSystem::AddEvent<player::OxygenTankDropEvent>(); }

void DropFromOrbitItem::OnFrame() {
  // Checked ahead of the landing test below, so that collection is noticed both during the fall
  // and after it.
  if (!wasCollected && collectableItem && collectableItem->collected) {
    wasCollected = true;
    StopAfterCollection();
    if (marker) marker->isActive = false;
    player::PlayerEventsTrackingSystem::AddEvent<player::CollectedOxygenDropEvent>();
  }
  if (hasReachedPosition) return;

  // The key skips the fall: the remaining distance becomes zero, and the landing branch runs in
  // this same frame.
  if (Input::WentDown(Key::N)) Object().SetPosition(landTargetPosition);
  const Vector3 toTarget = landTargetPosition - Object().Position();
  const float step = dropSpeed * Time::Delta();
  // Landing as soon as one step would cover the rest avoids overshooting, and keeps a zero length
  // from being normalized below. At 10 metres a second and 0.02 s a frame, that is within 0.2
  // metres.
  if (toTarget.Length() <= step) {
    hasReachedPosition = true;
    ShowHitVisuals();
    StopBurnVisuals();
    SwitchOff(toggleOffOnHit);
    SetRotation();
    Object().SetPosition(landTargetPosition);
    return;
  }
  const Vector3 way = toTarget.Normalized();
  Object().SetPosition(Object().Position() + way * step);
  // The quarter turn about X lays the item's vertical axis, instead of its forward axis, along the
  // fall.
  Object().SetRotation(Quaternion::LookRotation(way) * Quaternion::Euler(-90, 0, 0));
}

void DropFromOrbitItem::ShowHitVisuals() const {
  if (groundHitVisuals) groundHitVisuals->SetActive(true);
}

void DropFromOrbitItem::StopBurnVisuals() const { Silence(burnVisuals); }

void DropFromOrbitItem::SetRotation() const {
  // Without its vertical part, the forward direction leaves only a heading, which stands the item
  // upright.
  const Vector3 level = Object().Forward().WithY(0);
  Object().SetRotation(Quaternion::LookRotation(level));
}

void DropFromOrbitItem::StopAfterCollection() const {
  Silence(stopOnCollection);
  SwitchOff(toggleOffOnCollection);
}

void DropFromOrbitItem::StartBurnVisuals() const {
  for (const auto& effect : burnVisuals) {
    if (effect) effect->Object().SetActive(true);
  }
}

void DropObjectFromOrbit::PauseOxygen(bool paused) {
  for (const auto& player : Scene::FindAll<player::PlayerCharacterController>()) {
    if (player->oxygenController) player->oxygenController->pauseDrain = paused;
  }
}

void DropObjectFromOrbit::OnUpdate() {
  if (didDrop) return;
  elapsedTime += Time::Delta();
  if (elapsedTime <= delay) return;
  Spawn();
  // Reached only in the update that drops the item. With a delay of 10 and a limit of 8 the oxygen
  // is released here; with a delay of 5 it stays held until OnEnd.
  if (elapsedTime > pauseOxygenTime) PauseOxygen(false);
}

void DropObjectFromOrbit::Spawn() {
  didDrop = true;
  // Read once, at the drop; a target that moves afterwards is not followed.
  const Vector3 land = landTarget->Position();
  Instantiate(prefab, {.parent = spawnContainer.Get(), .name = "Orbit drop", .setUp = [this, land](SceneObject& root) {
                         root.SetLocalPosition(offset);
                         if (const auto drop = root.Find<DropFromOrbitItem>()) drop->landTargetPosition = land;
                         if (const auto id = root.Find<world::ObjectId>()) id->id = objectId;
                       }});
}

}  // namespace orvessa::requirements
