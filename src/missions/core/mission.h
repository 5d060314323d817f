#pragma once

#include <vector>

#include "level/status/level_status_controller.h"
#include "missions/core/mission_modifier.h"
#include "missions/core/mission_objective.h"

namespace orvessa::missions {

/// A level's script: objectives passed one after the other, under modifiers that hold throughout. It stands still
/// until the level has started, and while it is paused. MissionBuilder puts one together.
class Mission : public Component {
 public:
  enum class UpdateMode {
    Independent,  ///< Steps itself once a frame.
    Manual,       ///< Stepped by a requirement of another mission.
  };
  enum class Lifecycle {
    Default,
    EndOnResult,   ///< Ends at the result screen. Its running objective gets no OnEnd.
    GameplayOnly,  ///< Likewise, and also stands still outside gameplay and its intro.
  };
  enum class State { Start, Run, Pause, End };

  UpdateMode updateMode = UpdateMode::Independent;
  Lifecycle lifecycle = Lifecycle::Default;
  /// Set when the mission starts, and when it ends. None leaves the status alone.
  level::LevelStatus levelStatus = level::LevelStatus::None, levelStatusAfter = level::LevelStatus::None;
  std::vector<Ref<MissionObjective>> objectives;
  std::vector<Ref<MissionModifier>> modifiers;
  std::vector<Ref<ObjectiveRequirement>> requirementBasedModifiers;

  State CurrentState() const { return data_.state; }
  /// Counted from 1; one past the last objective after the end.
  int CurrentObjective() const { return data_.objectiveIndex + 1; }
  int GetObjectiveIndex() const { return data_.objectiveIndex; }
  /// Empty after the end.
  Ref<MissionObjective> GetCurrentObjective() const;
  bool DidEnd() const { return data_.state == State::End; }
  /// No objective is left, which also holds for an empty mission that has not started.
  bool DidFinish() const { return data_.objectiveIndex >= std::ssize(objectives); }

  /// One step. Its error is reported, and the next step tries again.
  void ManualUpdate();
  /// Ends the running objective and starts the first enabled one from `index` on; without one, ends the mission.
  /// Does nothing unless the mission runs.
  void GotoObjective(int index);
  /// For development: passes the running objective, unless it is the last.
  void Editor_SkipObjective();

 private:
  struct Data {
    int objectiveIndex = 0;
    State state = State::Start;
  };

  void OnCreate() override { data_ = {}; }
  void OnFrame() override;

  void UpdateState();
  void HandleStart();
  void HandleRun();
  bool MoveToObjective(int index, bool endPrevious);
  void EndMission();

  Data data_;
};

}  // namespace orvessa::missions
