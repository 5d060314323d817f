#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "player/core/generic_meter_controller.h"

namespace orvessa {
class Animator;
}

namespace orvessa::level {

/// Finds a meter inside its owner; gives null once the owner is gone.
using MeterSource = std::function<const player::GenericMeterController*()>;

/// Base of what reacts while a meter runs low.
class MeterWatcher : public Component {
 public:
  enum class Mode {
    Seconds,   ///< Low when the meter would drain within `activationValue` seconds.
    RawValue,  ///< Low below the fill `activationValue`.
  };

  MeterSource bar;
  float activationValue = 15;
  Mode mode = Mode::Seconds;

  void SetBar(MeterSource meter) { bar = std::move(meter); }
  bool IsActivated() const { return isActivated_; }

 protected:
  /// Does nothing without a meter.
  void FollowMeter();
  void SetActivated(bool activated);

 private:
  virtual void OnActivationChanged(bool activated) = 0;

  bool isActivated_ = false;
};

/// Shows warning objects while its meter is low, until the level has finished. Announces each fall of the oxygen.
class ActivateOnFillAmount : public MeterWatcher {
 public:
  enum class MonitorType { Oxygen, Health };

  std::vector<Ref<SceneObject>> objectsToActivate;
  MonitorType monitorType = MonitorType::Oxygen;

 private:
  void OnFrame() override;
  void OnActivationChanged(bool activated) override;
};

/// Holds an animator's "Active" while its meter is low.
class BlinkOnFillAmount : public MeterWatcher {
 public:
  Ref<Animator> blinkAnimator;

 private:
  void OnFrame() override { FollowMeter(); }
  void OnActivationChanged(bool activated) override;
};

}  // namespace orvessa::level
