#pragma once

// Selects the build of the library that is linked. Set here, as a compiler flag would part this module from the
// precompiled header.
#define BT_USE_DOUBLE_PRECISION
#include <btBulletCollisionCommon.h>

#include "platform/math/quaternion.h"

namespace orvessa::physics_internal {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

}  // namespace orvessa::physics_internal
