/*
 * Casts a ray down each frame until it finds ground, then places the object once and marks it as
 * set. The next frame sees the mark and disables the component.
 */
#include "level/placement/snap_to_ground.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "util/geometry/random_vector.h"

namespace orvessa::level {

void SnapToGround::OnFrame() {
  if (isSet || updateInEditorOnly) return SetEnabled(false);
  if (updateOnMove && Approximately(Object().Position(), pos)) return;
  if (const auto ground = FindGround()) Place(*ground);
}

Physics::Hit SnapToGround::FindGround() const {
  std::vector<Ref<Collider>> own = Object().FindAllInChildren<Collider>();
  // Only colliders that were enabled are switched off for the cast, so the ray cannot hit the
  // object itself and the disabled ones are not switched on afterwards.
  std::erase_if(own, [](const Ref<Collider>& collider) { return !collider->IsEnabled(); });
  for (const auto& collider : own) collider->SetEnabled(false);
  const auto hit =
      Physics::Raycast(Object().Position() + Vector3{0, traceStart, 0}, Vector3::Down(), traceLength, Triggers::Ignore);
  for (const auto& collider : own) collider->SetEnabled(true);
  return hit;
}

void SnapToGround::Place(const RaycastHit& ground) {
  const auto mesh = Object().Find<MeshRenderer>();
  // A quarter of the mesh's height, measured before the rotation below: a height of 2 lifts it by
  // 0.5.
  const float lift = mesh ? mesh->WorldBounds().Size().y / 4 : 0;
  pos = ground.point + util::RandomBetween(offsetMin, offsetMax) + Vector3{0, lift, 0};
  Object().SetPosition(pos);
  if (rotate) Object().SetLocalEulerAngles(util::RandomBetween(rotationMin, rotationMax));
  // Comes after the random rotation, which sets the angles outright and would wipe out the tilt.
  if (fixWithGroundAngle) Object().Rotate(Quaternion::FromToRotation(Object().Up(), ground.normal), Space::World);
  isSet = true;
}

}  // namespace orvessa::level
