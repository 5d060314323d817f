/*
 * Collects the tank and then sends a separate effect object after the collector. The effect first
 * heads for a point 2 above the dock, then for the dock itself, and once close becomes the
 * collector's child for the last stretch. OnFrame works only while both the target and the effect
 * are set, and they are cleared together at the end.
 */
#include "world/objects/collectables/collectable_oxygen_tank.h"

#include "platform/core/time.h"
#include "platform/render/effects/particle_system.h"
#include "util/scene/lifespan.h"
#include "world/objects/effects.h"

namespace orvessa::world {

void CollectableOxygenTank::OnCollect(input::CanCollect& target) {
  if (collected) return;
  CollectableItem::OnCollect(target);
  if (!collected) return;
  if (visuals) visuals->SetActive(false);
  targetTransform_ = target.GetTransform();
  followEffect_ = SpawnEffect(followEffectPrefab, Object().Position());
  if (followEffect_) followEffect_->SetActive(true);
}

void CollectableOxygenTank::OnFrame() {
  if (!targetTransform_ || !followEffect_) return;
  SceneObject& effect = *followEffect_;
  followPower_ = std::min(followPower_ + Time::Delta() / 3, 1.0f);
  // A share of the remaining distance, not a length: 0.02 s at power 0.5 and speed 3 closes 3% of
  // it.
  const float step = Time::Delta() * followPower_ * followEffectSpeed;
  const Vector3 dock = targetTransform_->Position() + targetOffset;
  // Power grows by a third each second, so this stage lasts 1.5 seconds.
  if (followPower_ < 0.5f) {
    effect.SetPosition(LerpUnclamped(effect.Position(), dock + Vector3{0, 2, 0}, step));
  } else if (effect.Parent() != targetTransform_.Get()) {
    effect.SetPosition(LerpUnclamped(effect.Position(), dock, step));
    if (Distance(effect.Position(), dock) < 2) effect.SetParent(targetTransform_.Get());
  } else {
    // Local from here on, so the effect moves along with the collector while it closes in.
    effect.SetLocalPosition(LerpUnclamped(effect.LocalPosition(), targetOffset, step));
    if (Distance(effect.LocalPosition(), targetOffset) < 0.1f) DismissFollowEffect();
  }
}

void CollectableOxygenTank::DismissFollowEffect() {
  // Emission stops at once, while the lifespan leaves particles already in the air time to fade.
  for (const auto& particles : followEffect_->FindAllInChildren<ParticleSystem>()) particles->rateOverTime = 0;
  followEffect_->Add<util::Lifespan>().time = 3;
  targetTransform_ = followEffect_ = nullptr;
}

}  // namespace orvessa::world
