/*
 * Decides by distance whether a place is reached, and by a game parameter whether an objective is
 * skipped.
 */
#include "missions/builtin/conditions.h"

#include <algorithm>

#include "catalog/parameters/experience_configuration_controller.h"

namespace orvessa::missions {

bool ReachAnyLocationRequirement::IsMet() {
  return std::ranges::any_of(targets, [this](const Target& target) {
    return Distance(playerPawn->Position(), target.transform->Position()) < target.radius;
  });
}

// False skips: a switch that is on, with `skipWhenFalse` unset, gives true == false.
bool SkipObjectiveOnBoolConfiguration::EvaluateObjective() {
  return catalog::ExperienceConfigurationController::GetParamBool(configurationKey) == skipWhenFalse;
}

}  // namespace orvessa::missions
