/*
 * Scales a scene down to the device's stored profile as its components are created: whole objects,
 * post-processing and particle systems. The first two act once, while the particle component keeps
 * the profile and applies its limits at the moment its mode selects.
 */
#include "app/performance/performance_aware.h"

#include <optional>

#include "platform/render/effects/particle_system.h"
#include "platform/render/lighting/post_process_volume.h"

namespace orvessa::app {
namespace {

/// The amount of the strongest entry that the profile reaches; the first among equals.
std::optional<int> AmountFor(PerformanceProfile profile,
                             const std::vector<PerformanceAwareParticleSystem::Limit>& limits) {
  // With profile Low and entries for Snail 100, Low 300 and Turbo 900, Snail is taken first, Low
  // replaces it and Turbo is out of reach, so the result is 300.
  const PerformanceAwareParticleSystem::Limit* best = nullptr;
  for (const auto& limit : limits) {
    if (limit.minRequiredLevel <= profile && (!best || limit.minRequiredLevel > best->minRequiredLevel)) best = &limit;
  }
  return best ? std::optional(best->amount) : std::nullopt;
}

}  // namespace

void PerformanceAware::OnCreate() {
  if (PerformanceProfileExtensions::GetProfile() < MinRequiredLevel) Object().SetActive(false);
}

void PerformanceAwarePostProcessing::OnCreate() {
  if (PerformanceProfileExtensions::GetProfile() >= MinRequiredLevel) return;
  PostProcessVolume& volume = Object().Get<PostProcessVolume>();
  if (disableVolume) volume.SetEnabled(false);
  if (disableBloom) volume.bloom = false;
}

void PerformanceAwareParticleSystem::OnCreate() {
  // Read once, so later passes in Update mode reapply the limits but don't follow a newly chosen
  // profile.
  performanceProfile_ = PerformanceProfileExtensions::GetProfile();
  system_ = Object().Find<ParticleSystem>();
  if (!system_) {
    SetEnabled(false);
  } else if (mode == UpdateMode::Awake) {
    Adapt();
  }
}

void PerformanceAwareParticleSystem::OnEnable() {
  if (mode == UpdateMode::Enabled) Adapt();
}

void PerformanceAwareParticleSystem::OnFrame() {
  if (mode == UpdateMode::Update) Adapt();
}

void PerformanceAwareParticleSystem::Adapt() {
  if (!system_) return;
  if (const auto count = AmountFor(performanceProfile_, maxParticlesList)) system_->maxParticles = *count;
  const auto rate = AmountFor(performanceProfile_, rateOverTimeList);
  // Under a limit of 20, a range topping out at 50 becomes a constant 20, while one topping out at
  // 10 stays.
  if (rate && system_->rateOverTime.max > *rate) system_->rateOverTime = static_cast<float>(*rate);
}

}  // namespace orvessa::app
