/*
 * Declares a collectable whose pick-up and delivery are separate steps, joined by the carrier it
 * remembers and a small state machine.
 */
#pragma once

#include "player/core/capabilities.h"
#include "world/objects/collectables/collectable_item.h"
#include "world/objects/collectables/type_visuals.h"
#include "world/scene/bezier_curve.h"

namespace orvessa {
class ParticleSystem;
}

namespace orvessa::world {

/// Hops onto its carrier, and from there onto a pad. It counts when delivered.
class CollectableFlower : public CollectableItem, public player::Carriable, public CarryRelatedElement {
 public:
  enum class State { Idle, ChangePositionStart, PeakEffectStart, PeakDelay, ChangePositionEnd };

  std::vector<TypeVisuals> visualsList;
  // The pick-up sets their emission rate to zero, and delivery does not restore it.
  std::vector<Ref<ParticleSystem>> turnOffOnPickup;
  Template peakPointEffect;  ///< At the top of the pick-up hop.
  float peakDelayTime = 1;   ///< Seconds spent there.
  Vector3 normalScale = Vector3::One();
  Vector3 carryScale{0.3f, 0.3f, 0.3f};

  void OnCollect(input::CanCollect& target) override;
  bool DestroyOnCollect() const override { return false; }
  void SetType(CollectableType newType) override { Setup(newType); }
  void Setup(CollectableType newType);

  void OnCarry(SceneObject& carrier, Vector3 finalLocalPosition) override;
  void OnUnpack(SceneObject& unpackTransform, Vector3 finalLocalPosition) override;
  // The two curves take half a second each, so the default delay of 1 gives 2 seconds.
  float GetCarryAnimationTime() const override { return peakDelayTime + 1; }
  bool IsCarried() const override { return isCarried_; }
  // Stays true after an accepted delivery, when isCarried_ is already false.
  bool WasCarried() const override { return isCarried_ || collected; }
  SceneObject& GetTransform() const override { return Object(); }

 private:
  struct PathSegmentInfo {
    BezierCurve::Segment path;
    Vector3 startScale, targetScale;
  };

  void OnFirstFrame() override { Setup(type); }
  void OnFrame() override;
  /// Answers whether the end is reached.
  bool AdvanceAlong(const PathSegmentInfo& segment);

  State state_ = State::Idle;
  // The second has two writers: OnCarry for the way from the peak to the carrier, and OnUnpack for
  // the way to the pad.
  PathSegmentInfo positionShiftPath1_, positionShiftPath2_;
  float positionProgress_ = 0, peakDelay_ = 0;
  // Set at pick-up, and cleared once the delivery has been accepted.
  Ref<player::CanCarryItems> currentCarrier_;
  bool isCarried_ = false;
};

}  // namespace orvessa::world
