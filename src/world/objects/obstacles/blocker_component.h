#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "player/core/capabilities.h"

namespace orvessa::world {

/// Something that a vehicle bumps into; the vehicle decides what that does.
class BlockerComponent : public Component, public player::Blocker {
 public:
  float blockPower = 1;
  bool canBlock = true;

  float GetBlockPower() const override { return blockPower; }
  bool CanBlock() const override { return canBlock; }
  SceneObject& GetTransform() const override { return Object(); }
  virtual void OnHit(player::CanHitBlockers& target) { target.OnBlockerHit(*this); }

 private:
  void OnTriggerEnter(Collider& other) override {
    const auto target = other.Object().Find<player::CanHitBlockers>();
    if (canBlock && target) OnHit(*target);
  }
};

/// Lets the colliders of its object bump for a vehicle elsewhere.
class CanHitBlockersDelegate : public Component, public player::CanHitBlockers {
 public:
  Ref<player::CanHitBlockers> canHitDelegate;

  void OnBlockerHit(player::Blocker& blocker) override { canHitDelegate->OnBlockerHit(blocker); }
  SceneObject& GetTransform() const override { return canHitDelegate->GetTransform(); }
};

}  // namespace orvessa::world
