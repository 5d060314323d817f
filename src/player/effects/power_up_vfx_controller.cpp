/*
 * Runs the power-up effect as a timed state machine. Each frame currentVal_ moves toward the
 * requested strength, ApplyState shows the current state, and AdvanceState runs once the timer has
 * expired. Glow and emission then fade toward currentVal_ in turn, so they trail behind it.
 */
#include "player/effects/power_up_vfx_controller.h"

#include "platform/render/effects/particle_system.h"

namespace orvessa::player {
namespace {

constexpr float kMinSnapDelta = 0.01f;
constexpr char kGlowIntensity[] = "_Glow_intensity";
constexpr char kOpacity[] = "_Opacity";

}  // namespace

void PowerUpVfxController::OnCreate() {
  ShowParticles(false, false);
  for (const auto& renderer : Object().FindAllInChildren<Renderer>(Inactive::Include)) {
    for (int i = 0; i < renderer->MaterialCount(); ++i) {
      const Material& material = *renderer->SharedMaterial(i);
      // Looks at the shared material first, so that an own material is requested just for the
      // slots that will be driven.
      if (material.Has(kGlowIntensity) && material.Has(kOpacity)) glowMaterials_.push_back(renderer->OwnMaterial(i));
    }
  }
}

void PowerUpVfxController::OnFrame() {
  Fade(currentVal_, targetValue_);
  ApplyState();
  timer_ -= Time::Delta();
  if (timer_ <= 0) AdvanceState();
}

void PowerUpVfxController::ApplyState() {
  switch (state_) {
    case VfxState::Active:
      ShowParticles(false, style != Style::GlowOnly);
      FadeEffects(currentVal_, currentVal_);
      break;
    case VfxState::Charging:
      ShowParticles(true, false);
      chargeUpParticles->Play();
      FadeEffects(currentVal_, 0);
      break;
    case VfxState::Inactive:
      ShowParticles(false, false);
      FadeEffects(0, 0);
      break;
    // ChargingActive leaves particles and strengths as Charging set them while the charge-up time
    // runs, and Play is not called again.
    case VfxState::None:
    case VfxState::ChargingActive:
      break;
  }
}

void PowerUpVfxController::AdvanceState() {
  const auto after = [this](float seconds, VfxState next) {
    timer_ = seconds;
    nextState_ = next;
  };
  // A scheduled state takes effect here and is handled by the switch in the same call, so
  // ChargingActive sets its timer at once.
  if (nextState_ != VfxState::None) state_ = std::exchange(nextState_, VfxState::None);
  switch (state_) {
    case VfxState::None:
      state_ = VfxState::Inactive;
      break;
    case VfxState::Inactive:
      // GlowOnly skips the charge-up and goes straight to Active.
      if (targetValue_ > 0) state_ = style == Style::GlowOnly ? VfxState::Active : VfxState::Charging;
      break;
    case VfxState::Charging:
      if (targetValue_ <= 0) {
        state_ = VfxState::Inactive;
      } else {
        after(0, VfxState::ChargingActive);
      }
      break;
    case VfxState::ChargingActive:
      after(chargeUpTime, VfxState::Active);
      break;
    case VfxState::Active:
      // Tests the faded value, not the target, so the glow runs out first. Once scheduled, the
      // return to Inactive is not cancelled by a new strength; that one starts a fresh cycle
      // afterwards.
      if (currentVal_ <= 0) after(deactivateTime, VfxState::Inactive);
      break;
  }
}

void PowerUpVfxController::ShowParticles(bool chargeUp, bool emit) {
  chargeUpParticles->Object().SetActive(chargeUp);
  emitParticles->Object().SetActive(emit);
}

void PowerUpVfxController::Fade(float& strength, float target) const {
  // At speed 1 and 0.02 s a fade from 0 to 1 starts with a step of 0.02. Lerp alone would only
  // near 0, so the snap below is what lets the test for currentVal_ <= 0 in AdvanceState succeed.
  strength = Lerp(strength, target, Time::Delta() * speed);
  // Only on the way down: at a high frame rate the first step up is smaller than the threshold too.
  if (strength < kMinSnapDelta && target < kMinSnapDelta) strength = 0;
}

void PowerUpVfxController::FadeEffects(float glow, float emission) {
  Fade(glowStrength_, glow);
  for (const MaterialPtr& material : glowMaterials_) {
    material->SetFloat(kOpacity, glowStrength_);
    material->SetFloat(kGlowIntensity, glowIntensity);
  }
  Fade(emitStrength_, emission);
  // Depends on Fade reaching exactly 0; otherwise emission would stay enabled at a tiny rate.
  emitParticles->emissionEnabled = emitStrength_ > 0;
  // Half strength with a maximum of 50 gives a rate of 25.
  emitParticles->rateOverTime = emitStrength_ * emitMaxEmissionRateOverTime;
  emitParticles->sizeMultiplier = emitStrength_;
}

}  // namespace orvessa::player
