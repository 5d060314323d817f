/*
 * Derives world poses from local ones on demand. Local setters mark the object and all below it
 * stale, and World rebuilds a stale pose after bringing the parents up to date. World-space
 * setters convert to local values and pass them to the local setters.
 */
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

float DivideOrZero(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }

}  // namespace

void SceneObject::UpdateWorld() const {
  world_ = {Matrix4x4::TRS(localPosition_, localRotation_, localScale_), localRotation_};
  if (parent_) {
    const WorldPose& above = parent_->World();
    world_ = {above.matrix * world_.matrix, above.rotation * world_.rotation};
  }
  worldIsStale_ = false;
}

void SceneObject::InvalidateWorld() {
  // Below a stale object, everything is stale already.
  if (std::exchange(worldIsStale_, true)) return;
  // The size is read anew at each step, so the loop stays in bounds if the list changes meanwhile.
  // Children send their notices before the object's own.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->InvalidateWorld();
  SceneRuntime::NotifyTransformChanged(*this);
}

SceneObject& SceneObject::SetLocalPosition(Vector3 position) {
  if (std::exchange(localPosition_, position) != position) InvalidateWorld();
  return *this;
}

SceneObject& SceneObject::SetLocalRotation(Quaternion rotation) {
  if (rotation == localRotation_) return *this;
  rotation = rotation.Normalized();
  // Compared again after normalizing: a longer quaternion for the same turn can come out equal to
  // the stored one, and then nothing has moved.
  if (std::exchange(localRotation_, rotation) != rotation) InvalidateWorld();
  return *this;
}

SceneObject& SceneObject::SetLocalScale(Vector3 scale) {
  if (std::exchange(localScale_, scale) != scale) InvalidateWorld();
  return *this;
}

Vector3 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  // Measures the stretched axis along the rotated one. With no rotation, scale 3 under a parent of
  // scale 2 turns (1, 0, 0) into (6, 0, 0), which gives 6.
  const auto along = [&](Vector3 axis) { return Dot(LocalToWorld().MultiplyVector(axis), Rotation() * axis); };
  return {along(Vector3::Right()), along(Vector3::Up()), along(Vector3::Forward())};
}

Vector3 SceneObject::ParentPointFromWorld(Vector3 world) const {
  return parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  // Undoes the parent first, then position, rotation and scale. For an unrotated root at x = 1
  // with scale 2, world x = 5 becomes 4, then 2.
  const Vector3 scaled = localRotation_.Inverse() * (ParentPointFromWorld(world) - localPosition_);
  return {DivideOrZero(scaled.x, localScale_.x), DivideOrZero(scaled.y, localScale_.y),
          DivideOrZero(scaled.z, localScale_.z)};
}

SceneObject& SceneObject::SetPosition(Vector3 position) { return SetLocalPosition(ParentPointFromWorld(position)); }

SceneObject& SceneObject::SetRotation(Quaternion rotation) {
  return SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

void SceneObject::Translate(Vector3 offset, Space space) {
  // TransformDirection rotates without scaling, so the object's scale does not stretch the offset.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void SceneObject::Rotate(Quaternion turn, Space space) {
  if (space == Space::Self) {
    // On the right, turn acts about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void SceneObject::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (Position() - point)).Rotate(turn, Space::World);
}

void SceneObject::LookAt(Vector3 target, Vector3 up) {
  // A target at the object's own position gives no direction to look along.
  if (!Approximately(target, Position())) SetRotation(Quaternion::LookRotation(target - Position(), up));
}

}  // namespace orvessa
