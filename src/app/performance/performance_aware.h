#pragma once

#include <vector>

#include "app/performance/performance_profile.h"
#include "platform/scene/component.h"

namespace orvessa {
class ParticleSystem;
}

namespace orvessa::app {

/// Deactivates its object for good on a device with a weaker profile.
class PerformanceAware : public Component {
 public:
  PerformanceProfile MinRequiredLevel = PerformanceProfile::Low;

 private:
  void OnCreate() override;
};

/// Turns its object's post-processing volume, or only the volume's bloom, off on a device with a weaker profile.
class PerformanceAwarePostProcessing : public Component {
 public:
  PerformanceProfile MinRequiredLevel = PerformanceProfile::Low;
  bool disableVolume = false;
  bool disableBloom = false;

 private:
  void OnCreate() override;
};

/// Thins its object's particle system out. In each list, the strongest entry that the profile reaches counts.
class PerformanceAwareParticleSystem : public Component {
 public:
  enum class UpdateMode { Awake, Enabled, Update };
  struct Limit {
    PerformanceProfile minRequiredLevel = PerformanceProfile::Snail;
    int amount = 0;
  };

  UpdateMode mode = UpdateMode::Awake;  ///< When the limits are applied.
  std::vector<Limit> maxParticlesList;  ///< Sets the most particles alive at once.
  std::vector<Limit> rateOverTimeList;  ///< Lowers the particles emitted a second; never raises them.

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void Adapt();

  PerformanceProfile performanceProfile_ = PerformanceProfileExtensions::GetDefault();
  Ref<ParticleSystem> system_;
};

}  // namespace orvessa::app
