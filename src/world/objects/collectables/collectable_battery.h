/*
 * Declares a collectable that can be picked up once, with its carried state held in a single flag.
 */
#pragma once

#include "player/core/capabilities.h"
#include "world/objects/collectables/collectable_item.h"

namespace orvessa::world {

/// Carried to a pad, where it vanishes. It is announced when picked up.
class CollectableBattery : public CollectableItem, public player::Carriable, public CarryRelatedElement {
 public:
  Vector3 carryOffset;

  void OnCollect(input::CanCollect& target) override;
  // CompleteCollection runs at pick-up, so true here would destroy the battery before it reached a
  // pad.
  bool DestroyOnCollect() const override { return false; }
  void SetType(CollectableType newType) override { type = newType; }

  void OnCarry(SceneObject& carrier, Vector3 finalLocalPosition) override;
  void OnUnpack(SceneObject&, Vector3) override { Object().Destroy(); }
  float GetCarryAnimationTime() const override { return 0.01f; }
  bool IsCarried() const override { return wasCarried_; }
  bool WasCarried() const override { return wasCarried_; }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  // Set by OnCarry and not cleared by Reset, so a battery that was carried cannot be picked up
  // again.
  bool wasCarried_ = false;
};

}  // namespace orvessa::world
