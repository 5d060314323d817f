#pragma once

#include <string>
#include <vector>

#include "missions/core/mission.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Runs its missions one after the other, or all at once. Met when all have ended.
class MissionListController : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Mission;

  std::vector<Ref<missions::Mission>> missions;
  int currentIndex = 0;
  bool parallelMissions = false;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;

 private:
  void ShowCurrent();
};

/// Runs one of two missions, chosen at its start. Both must be `Manual`, or they would also step themselves.
class BranchMissionOnCondition : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Mission;

  Ref<missions::Mission> onConditionMet, onConditionFail;

  void OnStart() override;
  void OnUpdate() override { selectedMission_->ManualUpdate(); }
  bool IsMet() override { return selectedMission_->DidFinish(); }

 protected:
  virtual bool IsConditionMet() = 0;

 private:
  Ref<missions::Mission> selectedMission_;
};

/// Of several missions, keeps the one that a parameter names when the level loads. That one steps itself from then on;
/// this only waits for it. Met at once when the parameter names none.
class MissionByConfigRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Mission;

  struct MissionForConfig {
    std::string config;  ///< The parameter's exact value.
    Ref<missions::Mission> mission;
  };

  std::string configurationKey;
  std::vector<MissionForConfig> options;

  bool IsMet() override { return !currentMission_ || currentMission_->DidFinish(); }
  void OnEnd() override;

 private:
  void OnCreate() override;

  Ref<missions::Mission> currentMission_;
};

/// Met while another mission has got far enough.
class WaitForMission : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  enum class Type { RunOrEnd, End };

  Ref<missions::Mission> mission;  ///< The one that is watched, in place of the owner.
  int minObjective = 1;            ///< Counted from 1; for `RunOrEnd`.
  Type type = Type::RunOrEnd;

  bool IsMet() override;
};

}  // namespace orvessa::requirements
