#pragma once

#include "input/character/capabilities.h"
#include "input/character/climbable.h"
#include "input/character/interactable.h"
#include "input/character/pickupable.h"
#include "level/physics/layer_mask_util.h"
#include "support/math_matchers.h"
#include "support/physics_fixtures.h"
#include "support/scene_test.h"

namespace orvessa::input {

/// A character that does each frame whatever the test gives it to do.
class Puppet : public Component, public CanClimb, public CanPickup, public CanInteract {
 public:
  std::function<void()> act;

  float GetClimberYTarget() const override { return 0; }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  void OnFrame() override {
    if (act) act();
  }
};

/// A floor, and a character with a capsule and a body standing at the origin, facing +z.
class CharacterTest : public test::SceneTest {
 protected:
  CharacterTest() {
    test::AddFloor();
    hero.SetLayer(level::LayerMaskUtil::GetLayer(level::GameplayLayers::PlayerCharacter));
    hero.Add<CapsuleCollider>({.radius = 0.28f, .height = 1.5f, .center = {0, 0.8f, 0}});
    hero.Add<Rigidbody>({.isKinematic = true});
  }

  SceneObject& hero = Scene::Create("Hero").SetPosition({0, 0.1f, 0});
  Puppet& puppet = hero.Add<Puppet>();
};

}  // namespace orvessa::input
