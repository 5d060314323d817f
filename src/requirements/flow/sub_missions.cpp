/*
 * Runs, chooses or awaits missions from within a requirement. The list controller steps its
 * missions itself, in sequence or all together, while the branch and the choice by configuration
 * work by switching mission objects on or off. In sequence, the index names the mission to run and
 * reaches the size of the list when all are through.
 */
#include "requirements/flow/sub_missions.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"

namespace orvessa::requirements {

using missions::Mission;

void MissionListController::OnStart() {
  for (const auto& entry : missions) {
    entry->updateMode = Mission::UpdateMode::Manual;
    entry->Object().SetActive(false);
  }
  if (!parallelMissions) return ShowCurrent();
  for (const auto& entry : missions) entry->Object().SetActive(true);
}

// An entry is empty once one of the missions has left the level.
void MissionListController::OnUpdate() {
  if (parallelMissions) {
    for (const auto& entry : missions) {
      if (entry && !entry->DidEnd()) entry->ManualUpdate();
    }
  } else if (currentIndex < std::ssize(missions)) {
    const Ref<Mission> current = At(missions, currentIndex);
    current->ManualUpdate();
    // The reference is tested again because the mission may have left the level during its own
    // update. The index then stays where it is.
    if (!current || !current->DidEnd()) return;
    // With three missions the index ends at 3, where ShowCurrent does nothing and IsMet turns
    // true. The finished mission is not hidden here.
    ++currentIndex;
    ShowCurrent();
  }
}

bool MissionListController::IsMet() {
  if (!parallelMissions) return currentIndex >= std::ssize(missions);
  return std::ranges::all_of(missions, [](const auto& entry) { return entry->DidEnd(); });
}

void MissionListController::ShowCurrent() {
  if (currentIndex < std::ssize(missions)) At(missions, currentIndex)->Object().SetActive(true);
}

void BranchMissionOnCondition::OnStart() {
  // The condition is read once, so a later change does not switch missions.
  selectedMission_ = IsConditionMet() ? onConditionMet : onConditionFail;
  selectedMission_->Object().SetActive(true);
}

void MissionByConfigRequirement::OnCreate() {
  const std::string value = catalog::ExperienceConfigurationController::GetParamString(configurationKey);
  const auto chosen = std::ranges::find(options, value, &MissionForConfig::config);
  // The first option with the configured value wins, and without a match the current mission is
  // left as it was.
  if (chosen != options.end()) currentMission_ = chosen->mission;
  for (const MissionForConfig& option : options) {
    // Compares missions, not options, so a mission shared by two options stays shown when either
    // is chosen.
    if (option.mission) option.mission->Object().SetActive(option.mission == currentMission_);
  }
}

void MissionByConfigRequirement::OnEnd() {
  if (currentMission_) currentMission_->Object().SetActive(false);
}

bool WaitForMission::IsMet() {
  if (!mission) return false;
  if (type == Type::End) return mission->DidEnd();
  // A mission that has already ended passes the state test too, but the objective index must still
  // be high enough. With a minimum of 2, a mission running its objective 1 is not enough.
  return (mission->CurrentState() == Mission::State::Run || mission->DidEnd()) &&
         mission->CurrentObjective() >= minObjective;
}

}  // namespace orvessa::requirements
