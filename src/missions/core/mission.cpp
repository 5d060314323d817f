/*
 * Steps a mission through Start, Run and End. ManualUpdate catches what UpdateState throws, and
 * UpdateState hands the step to HandleStart or HandleRun by the state in data_. Both move on
 * through MoveToObjective; when that finds no enabled objective, EndMission closes the mission.
 * The end is stored as an index equal to the number of objectives.
 */
#include "missions/core/mission.h"

#include "catalog/data/game_experience_level.h"
#include "util/debug_utils.h"

// Any call into a requirement or modifier may leave the level, which destroys the mission: hence the IsAlive tests.
namespace orvessa::missions {
namespace {

using level::LevelStatus;
using level::LevelStatusController;

void SetLevelStatus(LevelStatus status) {
  if (const auto controller = LevelStatusController::Instance()) controller->SetStatus(status);
}

std::string CurrentLevelId() {
  const auto controller = LevelStatusController::Instance();
  return controller && controller->Level() ? controller->Level()->id : "";
}

}  // namespace

Ref<MissionObjective> Mission::GetCurrentObjective() const {
  return DidFinish() ? nullptr : objectives[data_.objectiveIndex];
}

void Mission::ManualUpdate() {
  try {
    UpdateState();
  } catch (...) {
    util::DebugUtils::ReportCaught(
        fmt::format("Mission: Level mission crashed in {} - {}", IsAlive() ? Object().name : "", CurrentLevelId()));
  }
}

void Mission::GotoObjective(int index) {
  if (data_.state == State::Run && !MoveToObjective(index, true)) EndMission();
}

void Mission::Editor_SkipObjective() {
  // CurrentObjective counts from 1: with 3 objectives, index 1 gives 2 < 3 and is skipped, while
  // index 2 gives 3 and stays.
  if (CurrentObjective() < std::ssize(objectives)) GotoObjective(data_.objectiveIndex + 1);
}

void Mission::OnFrame() {
  if (updateMode == UpdateMode::Independent) ManualUpdate();
}

void Mission::UpdateState() {
  const auto controller = LevelStatusController::Instance();
  if (!controller || !controller->HasStarted() || controller->IsPaused() || DidEnd()) return;
  if (lifecycle != Lifecycle::Default && controller->Status() == LevelStatus::ResultScreen) return EndMission();
  if (lifecycle == Lifecycle::GameplayOnly && !controller->IsGameplayOrIntro()) return;

  if (data_.state == State::Start) {
    HandleStart();
  } else if (data_.state == State::Run) {
    HandleRun();
  }
}

void Mission::HandleStart() {
  SetLevelStatus(levelStatus);
  for (const auto& modifier : modifiers) {
    if (!modifier->disabled) modifier->OnStart();
  }
  for (const auto& requirement : requirementBasedModifiers) {
    if (const auto marked = requirement.As<RequirementBasedModifier>()) marked->IsUsedAsModifier();
    requirement->OnStart();
  }
  // All objectives are initialised before the first is chosen, because a predicate may disable one
  // here.
  for (const auto& objective : objectives) objective->OnInitialize(this);

  if (MoveToObjective(0, false)) {
    // Set only after everything has started, so an error above makes the next step run the whole
    // start again.
    data_.state = State::Run;
  } else {
    EndMission();
  }
}

void Mission::HandleRun() {
  for (const auto& modifier : modifiers) {
    if (IsAlive() && !modifier->disabled) modifier->OnUpdate();
  }
  for (const auto& requirement : requirementBasedModifiers) {
    if (IsAlive()) requirement->OnUpdate();
  }
  if (const auto objective = GetCurrentObjective()) objective->OnUpdate();
  // Looked up again, since the update may have moved the mission on or ended it.
  if (const auto objective = GetCurrentObjective(); objective && objective->IsCompleted()) {
    GotoObjective(data_.objectiveIndex + 1);
  }
}

bool Mission::MoveToObjective(int index, bool endPrevious) {
  // Needs a running objective; GotoObjective asks for this only in Run, when the index points to
  // one.
  if (endPrevious) GetCurrentObjective()->OnEnd();
  for (; IsAlive() && index >= 0 && index < std::ssize(objectives); ++index) {
    if (objectives[index]->disabled) continue;
    // Set before OnStart, so that a requirement asking for the current objective there gets the
    // new one.
    data_.objectiveIndex = index;
    objectives[index]->OnStart();
    return true;
  }
  return false;
}

void Mission::EndMission() {
  // Comes first, so that a GotoObjective call made from an OnEnd below does nothing.
  data_ = {static_cast<int>(objectives.size()), State::End};
  if (!IsAlive()) return;
  for (const auto& modifier : modifiers) {
    if (!modifier->disabled) modifier->OnEnd();
  }
  for (const auto& requirement : requirementBasedModifiers) requirement->OnEnd();
  SetLevelStatus(levelStatusAfter);
}

}  // namespace orvessa::missions
