#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace orvessa {
class ParticleSystem;
}

namespace orvessa::player {

/// Makes the avatar charge up, glow and sparkle. It drives every material below it that has both "_Glow_intensity" and
/// "_Opacity".
class PowerUpVfxController : public Component {
 public:
  static constexpr bool kCloneable = false;

  enum class Style { Full, GlowOnly };
  enum class VfxState { None, Inactive, Charging, ChargingActive, Active };

  Style style = Style::Full;
  float glowIntensity = 0.5f;
  Ref<ParticleSystem> chargeUpParticles, emitParticles;
  float chargeUpTime = 2;
  float deactivateTime = 1.5f;  ///< Seconds from fading out until it can charge again.
  float emitMaxEmissionRateOverTime = 50;
  float speed = 1;  ///< Of every fade.

  /// 0..1.
  void SetStrength(float strength) { targetValue_ = strength; }
  VfxState State() const { return state_; }

 private:
  void OnCreate() override;
  void OnFrame() override;
  void ApplyState();
  void AdvanceState();
  void ShowParticles(bool chargeUp, bool emit);
  void Fade(float& strength, float target) const;
  void FadeEffects(float glow, float emission);

  std::vector<MaterialPtr> glowMaterials_;
  VfxState state_ = VfxState::Inactive, nextState_ = VfxState::None;
  float targetValue_ = 0, currentVal_ = 0, timer_ = 0, emitStrength_ = 0, glowStrength_ = 0;
};

}  // namespace orvessa::player
