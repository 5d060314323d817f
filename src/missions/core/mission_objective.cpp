/*
 * Passes a mission's calls on to the requirements of one objective and counts how many are met.
 */
#include "missions/core/mission_objective.h"

#include "missions/core/mission.h"
#include "util/debug_utils.h"

namespace orvessa::missions {

void MissionObjective::OnInitialize(Ref<Mission> mission) {
  for (const auto& requirement : requirements) {
    requirement->OnInitialize(mission, this);
    const auto predicate = requirement.As<ObjectivePredicate>();
    // One refusal disables the objective for good, but the loop goes on so that the other
    // requirements still get their mission and objective.
    if (predicate && !predicate->EvaluateObjective()) disabled = true;
  }
}

bool MissionObjective::IsCompleted() {
  int met = 0;
  for (const auto& requirement : requirements) met += requirement->IsMet();
  // Of 3 requirements, a minToComplete of 2 needs 2 and -1 needs all 3. With no requirements, -1
  // passes at once, as 0 equals 0.
  return minToComplete < 1 ? met == std::ssize(requirements) : met >= minToComplete;
}

void MissionObjective::CallEach(void (ObjectiveRequirement::*operation)(), std::string_view step) {
  for (const auto& requirement : requirements) {
    if (!IsAlive()) return;  // A requirement has left the level.
    try {
      ((*requirement).*operation)();
    } catch (...) {
      util::DebugUtils::ReportCaught(fmt::format("MissionObjective: Exception in requirement {} in {} ({}).",
                                                 requirement ? requirement->Object().name : "",
                                                 IsAlive() ? Object().name : "", step));
    }
  }
}

}  // namespace orvessa::missions
