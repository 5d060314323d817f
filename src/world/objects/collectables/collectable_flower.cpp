/*
 * Moves a flower to its carrier and later to a pad, and counts it only on delivery. OnCollect
 * hands it to a carrier with free hands, OnCarry lays out two curves, and OnFrame plays them
 * through a state machine with an effect and a pause between. OnUnpack replaces the second curve
 * and then asks the remembered carrier to collect the flower. Both curves share one progress
 * value, so it has to be zero whenever a curve starts.
 */
#include "world/objects/collectables/collectable_flower.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/effects/particle_system.h"
#include "player/core/player_events.h"
#include "world/objects/effects.h"

namespace orvessa::world {

void CollectableFlower::Setup(CollectableType newType) {
  type = newType;
  ShowVisualsOf(visualsList, type);
}

void CollectableFlower::OnCollect(input::CanCollect& target) {
  auto* carrier = dynamic_cast<player::CanCarryItems*>(&target);
  if (collected || !carrier || carrier->IsCarryingItem()) return;
  carrier->CarryItem(*this);
  currentCarrier_ = carrier;
}

void CollectableFlower::OnCarry(SceneObject&, Vector3 finalLocalPosition) {
  constexpr Vector3 kPeak{0, 3, 0};
  const Vector3 start = Object().LocalPosition();
  // The scale changes over both curves: going from 1 to 0.3, the first ends at 0.79 and the second
  // continues from there.
  const Vector3 midScale = Lerp(Object().LocalScale(), carryScale, 0.3f);
  // The peak is doubled as the last two points here and the first two below, so the flower slows
  // to rest there and leaves gently.
  positionShiftPath1_ = {{start, start + Vector3::Up(), kPeak, kPeak}, Object().LocalScale(), midScale};
  positionShiftPath2_ = {{kPeak, kPeak, finalLocalPosition + Vector3::Up(), finalLocalPosition}, midScale, carryScale};
  positionProgress_ = 0;
  state_ = State::ChangePositionStart;
  isCarried_ = true;

  for (const auto& collider : Object().FindAll<Collider>()) collider->SetEnabled(false);
  player::PlayerEventsTrackingSystem::AddEvent<player::PlayerPickedUpFlower>();
  for (const auto& particles : turnOffOnPickup) particles->rateOverTime = 0;
}

void CollectableFlower::OnUnpack(SceneObject&, Vector3 finalLocalPosition) {
  constexpr Vector3 kArc{0, 2, 0};
  const Vector3 start = Object().LocalPosition();
  positionShiftPath2_ = {
      {start, start + kArc, finalLocalPosition + kArc, finalLocalPosition}, Object().LocalScale(), normalScale};
  positionProgress_ = 0;
  // Goes straight to the second curve, even if the pick-up hop is still under way.
  state_ = State::ChangePositionEnd;
  isCarried_ = false;

  const auto collector = currentCarrier_.As<input::CanCollect>();
  // A refusal leaves the flower uncollected and sends no collection event, though it still moves
  // to its slot.
  if (!collector || !collector->Collect(*this)) return;
  CompleteCollection();
  currentCarrier_ = nullptr;
}

void CollectableFlower::OnFrame() {
  // Turns by a share of the remaining angle, 4% in a frame of 0.02 s, so the flower eases towards
  // its parent's orientation.
  if (isCarried_) Object().SetLocalRotation(Slerp(Object().LocalRotation(), Quaternion::Identity(), 2 * Time::Delta()));
  switch (state_) {
    case State::Idle:
      break;
    case State::ChangePositionStart:
      if (AdvanceAlong(positionShiftPath1_)) state_ = State::PeakEffectStart;
      break;
    case State::PeakEffectStart:
      if (const auto effect = SpawnEffectUnder(peakPointEffect, Object())) effect->SetLocalPosition(Vector3::Up());
      peakDelay_ = 0;
      state_ = State::PeakDelay;
      break;
    case State::PeakDelay:
      peakDelay_ += Time::Delta();
      if (peakDelay_ > peakDelayTime) state_ = State::ChangePositionEnd;
      break;
    case State::ChangePositionEnd:
      if (AdvanceAlong(positionShiftPath2_)) state_ = State::Idle;
      break;
  }
}

bool CollectableFlower::AdvanceAlong(const PathSegmentInfo& segment) {
  // The factor 2 makes a curve last half a second.
  positionProgress_ = Clamp01(positionProgress_ + 2 * Time::Delta());
  Object().SetLocalPosition(segment.path.Calculate(positionProgress_));
  Object().SetLocalScale(Lerp(segment.startScale, segment.targetScale, positionProgress_));
  if (positionProgress_ < 1) return false;
  positionProgress_ = 0;
  return true;
}

}  // namespace orvessa::world
