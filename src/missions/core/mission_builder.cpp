/*
 * Appends objectives to the mission in the order of the calls, as components on the mission's own
 * object.
 */
#include "missions/core/mission_builder.h"

namespace orvessa::missions {

MissionObjective& MissionBuilder::Objective(std::string name) {
  auto& objective = Object().Add<MissionObjective>();
  objective.objectiveName = std::move(name);
  mission_->objectives.emplace_back(objective);
  return objective;
}

MissionObjective& MissionBuilder::LatestObjective() {
  // Lets a script open with With or NeedsOnly, by making an unnamed objective for it.
  return mission_->objectives.empty() ? Objective() : *mission_->objectives.back();
}

}  // namespace orvessa::missions
