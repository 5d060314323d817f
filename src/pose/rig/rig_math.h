#pragma once

#include "platform/scene/scene_object.h"

/// What the rig behaviours share.
namespace orvessa::pose {

struct AxisFlags {
  bool x = false, y = false, z = false;
};

/// Throws `MissingReferenceError` for a root object.
inline SceneObject& ParentOf(const SceneObject& bone) { return *Ref<SceneObject>(bone.Parent()); }

constexpr Vector3 Flipped(Vector3 v, bool flipX, bool flipZ) { return {flipX ? -v.x : v.x, v.y, flipZ ? -v.z : v.z}; }

/// A direction that is local to `topParent`, in the world. Without a top parent it is one already.
inline Vector3 FromTopParent(const Ref<SceneObject>& topParent, Vector3 direction) {
  return topParent ? topParent->TransformDirection(direction) : direction;
}

}  // namespace orvessa::pose
