#pragma once

namespace orvessa::player {

/// A resource such as stamina, health or oxygen. Amounts are 0 or more; rates are per second.
struct GenericMeterController {
  float maxValue = 0;  ///< The capacity before the multiplier; must be set above 0.
  float currentValue = 0;
  float maxValueMultiplier = 1;
  float autoDrainRate = 0;
  float autoFillRate = 0;
  float cooldownTime = 2;  ///< Seconds of rest after an explicit drain, or after running empty.
  bool pauseDrain = false;
  float elapsedTime = 0;  ///< Of the cooldown.
  bool enabled = true;    ///< A disabled meter ignores every change.
  bool isInCooldown = false;

  /// Fills and drains by the rates, unless the meter rests.
  void Update(float deltaTime);
  /// Advances only the cooldown; true while the meter is held by it, or disabled.
  bool UpdateCooldown(float deltaTime);
  void AddAmount(float amount);
  /// `markAsDrained` starts the cooldown.
  void DrainAmount(float amount, bool markAsDrained);

  bool IsDrained() const { return currentValue <= 0; }
  float GetFill() const { return currentValue / GetMaxValue(); }
  float GetMaxValue() const { return maxValue * maxValueMultiplier; }
  /// The largest float for a meter that does not drain.
  float GetSecondsLeft() const;
  void SetActive(bool active) { enabled = active; }
  bool IsActive() const { return enabled; }

 private:
  void SetCooldown(bool on);
};

}  // namespace orvessa::player
