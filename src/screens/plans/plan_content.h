#pragma once

#include "people/plans/training_plan.h"

/// How a plan's games follow from its skills, and its levels from its games.
namespace orvessa::screens::PlanContent {

/// Replaces the plan's games by those whose modes train its skills, with each game's tutorials and the modes that
/// those modes depend on. A game that the plan had keeps its settings; a new one takes the patient's stored ones.
void FilterGames(people::TrainingPlan& plan, const people::PatientViewModel& patient);
/// Makes every level that the user may play, of every mode of the plan, an active level of the plan.
void FilterActivities(people::TrainingPlan& plan);
/// Whether the same skills are chosen, whatever their priority.
bool IsSelectedSkillsEquals(const std::map<std::string, int>& orgskills, const std::map<std::string, int>& newskills);

}  // namespace orvessa::screens::PlanContent
