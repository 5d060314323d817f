/*
 * Steers bodies over the ground, either back towards a volume's centre or along a way out of it.
 * Trigger callbacks keep the list of bodies concerned, and OnFrame turns and moves each of them
 * through Steer. The two volumes use opposite lists: one holds players who have left, the other
 * targets that are inside.
 */
#include "world/objects/triggers/steering_volumes.h"

#include "level/session/level_tags.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "world/objects/erase_first.h"

namespace orvessa::world {

namespace {

void Steer(SceneObject& body, Vector3 way, float turnRate, float speed) {
  const Vector3 direction = way.WithY(0).Normalized();
  // Each frame covers a share of the angle still left, so the turn slows as it nears its end: at a
  // rate of 5 and 0.02 s, a tenth.
  body.SetRotation(Slerp(body.Rotation(), Quaternion::LookRotation(direction), Time::Delta() * turnRate));
  // World space keeps the movement on the wanted line while the body is still turning.
  body.Translate(direction * speed * Time::Delta(), Space::World);
}

}  // namespace

void DrawPlayerInVolume::OnTriggerEnter(Collider& other) {
  EraseFirst(players_, other.Object().Find<player::IPlayerController>());
}

void DrawPlayerInVolume::OnTriggerExit(Collider& other) {
  // A player is drawn only after having left the volume once; entering again takes them off the
  // list.
  if (const auto stray = other.Object().Find<player::IPlayerController>()) players_.push_back(stray);
}

void DrawPlayerInVolume::OnFrame() {
  for (const auto& stray : players_) {
    if (!stray) continue;
    SceneObject& body = stray->GetTransform();
    Steer(body, Object().Position() - body.Position(), rotationSpeed, drawSpeed);
  }
}

bool PushObjectOutVolume::IsDisabled() {
  return level::LevelTags::Container().HasAnyTag<level::LevelIsPausedTag, level::LevelIsFinishedTag>();
}

void PushObjectOutVolume::OnTriggerEnter(Collider& other) {
  if (const auto target = other.Object().Find<CanBePushedByVolume>()) targets_.push_back(target);
}

void PushObjectOutVolume::OnTriggerExit(Collider& other) {
  EraseFirst(targets_, other.Object().Find<CanBePushedByVolume>());
}

void PushObjectOutVolume::OnFrame() {
  // Only the pushing stops here. The callbacks go on updating the list, so it is current when the
  // level resumes.
  if (IsDisabled()) return;
  for (const auto& target : targets_) {
    if (!target || !target->ShouldBePushed()) continue;
    SceneObject& body = target->GetTransform();
    Steer(body, WayOutFrom(body.Position()), rotationSpeed, pushSpeed);
  }
}

Vector3 PushObjectOutVolume::WayOutFrom(Vector3 position) const {
  if (useTargetVector) return targetVector;
  // Without a target the way leads straight from the centre: a body at x 5 and a volume at x 3
  // give 2 along x.
  return targetDirection ? targetDirection->Position() - position : position - Object().Position();
}

}  // namespace orvessa::world
