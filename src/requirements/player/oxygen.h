#pragma once

#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Keeps the oxygen topped up whenever its mission's object is active, whichever objective runs.
class AddOxygen : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef playerCharacterController;

 private:
  void OnFrame() override;
};

/// Leaves oxygen for so many seconds, without the warning. Does nothing to a meter that does not drain.
class SetOxygenLevelRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  float secondsLeft = 20;
  PlayerRef player;
  int framesToIgnoreLowOxygen = 5;

  void OnStart() override;
  void OnUpdate() override;

 private:
  int framesIgnoredLowOxygen_ = 0;
};

/// Pauses the drain for one objective.
class StopOxygenConsumption : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Player;

  PlayerRef player;
  bool reenableOnEnd = true, hideOxygenBar = false;

  void OnStart() override;
  void OnEnd() override;
};

/// Fills the meter and takes its drain away for a whole mission.
class StopOxygenConsumptionModifier : public MissionModifier {
 public:
  PlayerRef player;
  bool reenableOnEnd = true, hideOxygenBar = false;

  void OnStart() override;
  void OnEnd() override;

 private:
  float oldDrain_ = 0;
};

}  // namespace orvessa::requirements
