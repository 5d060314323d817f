#pragma once

#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace orvessa::test {

/// A box of this size around `center`, as a root object.
inline BoxCollider& AddBlock(Vector3 center, Vector3 size, std::string name = "Block") {
  return Scene::Create(std::move(name)).SetPosition(center).Add<BoxCollider>({.size = size});
}

/// A wide floor whose top is at height 0.
inline BoxCollider& AddFloor() { return AddBlock({0, -0.5f, 0}, {1000, 1, 1000}, "Floor"); }

}  // namespace orvessa::test
