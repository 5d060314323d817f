/*
 * Drives missions by hand from within one requirement. The start switches the listed missions to
 * manual updates, hides them, and shows the current pack of each unfinished thread. Each update
 * then steps one pack per thread, and a completed pack is hidden and gives way to the next, until
 * the index has passed the last one. The disabled flags are read afresh at each step, which is how
 * the touch setting takes feedback missions out of the run.
 */
#include "requirements/flow/mission_threads_controller.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/parameters/experience_param.h"
#include "missions/feedback/objective_feedback.h"

namespace orvessa::requirements {

namespace {

bool HoldsFeedbackCard(const missions::Mission& mission) {
  for (const auto& objective : mission.objectives) {
    if (!objective) continue;
    for (const auto& requirement : objective->requirements) {
      if (requirement.As<missions::ObjectiveFeedback>()) return true;
    }
  }
  return false;
}

}  // namespace

void MissionThreadsController::MissionsPack::SetShown(bool shown) const {
  if (disabled) return;
  for (const MissionInfo& entry : missions) {
    entry.mission->Object().SetActive(shown);
  }
}

void MissionThreadsController::MissionsPack::Step() const {
  if (disabled) return;
  for (const MissionInfo& entry : missions) {
    if (!entry.disabled && entry.mission) entry.mission->ManualUpdate();
  }
}

bool MissionThreadsController::MissionsPack::IsComplete() const {
  // An empty pack is complete, and one that holds nothing but EndWithPack missions is complete
  // after a single step.
  return disabled || std::ranges::all_of(missions, &MissionInfo::IsComplete);
}

void MissionThreadsController::OnStart() {
  for (const MissionsThread& thread : missionsThreads) {
    for (const MissionsPack& pack : thread.packs) {
      for (const MissionInfo& entry : pack.missions) {
        entry.mission->updateMode = missions::Mission::UpdateMode::Manual;
        entry.mission->Object().SetActive(false);
      }
    }
    if (!thread.IsComplete()) At(thread.packs, thread.index).SetShown(true);
  }
}

void MissionThreadsController::OnUpdate() {
  for (MissionsThread& thread : missionsThreads) {
    if (thread.IsComplete()) continue;
    const MissionsPack& pack = At(thread.packs, thread.index);
    pack.Step();
    // Has to follow the step directly, because the pack and the index used below belong to this
    // object.
    if (!IsAlive()) return;  // One of the missions has left the level.
    if (!pack.IsComplete()) continue;
    pack.SetShown(false);
    // A thread moves on by at most one pack per update, and the new pack is first stepped on the
    // next one. With two packs the index goes from 0 to 1 to 2, where the thread is complete. A
    // disabled pack is not shown and takes up one update.
    ++thread.index;
    if (!thread.IsComplete()) thread.packs[thread.index].SetShown(true);
  }
}

bool MissionThreadsController::IsMet() { return std::ranges::all_of(missionsThreads, &MissionsThread::IsComplete); }

void DisableFeedback::OnStart() {
  using Parameters = catalog::ExperienceConfigurationController;
  if (!Parameters::GetParamBool(catalog::ExperienceParam::KeyMiniGameSettingUseTouchInputControls)) return;
  for (auto& thread : masterController->missionsThreads) {
    for (auto& pack : thread.packs) {
      for (auto& entry : pack.missions) {
        // A disabled mission counts as complete, so its pack does not wait for the card.
        if (entry.mission && HoldsFeedbackCard(*entry.mission)) entry.disabled = true;
      }
    }
  }
}

}  // namespace orvessa::requirements
