/*
 * Answers questions about a plan's games and skills, and replaces its games through SetGames.
 * Skills are resolved by the metadata service, games by the catalog and permissions by the access
 * manager; without the metadata service the skill lookups come back empty. SetGames filters the
 * selection, then fills its settings, and assigns it last, so an exception on the way leaves the
 * plan's games as they were.
 */
#include "people/plans/training_plan.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "people/patients/patient_data.h"

namespace orvessa::people {
namespace {

// An unknown experience is refused, and so is every experience while there is no access manager;
// SetGames would then keep no game at all.
bool AllowedInPlans(const catalog::GameExperience* experience) {
  const auto access = app::AppAccessManager::Instance();
  return experience && access && access->IsExperienceAllowedInTherapyPlan(experience);
}

/// Only what the settings lack, so that the therapist's choices stay.
void FillSettings(std::map<std::string, std::string>& settings, const catalog::GameExperience& experience,
                  const std::string& patientRefId) {
  for (const catalog::ParamConfigurationPtr& parameter : experience.PublicGameExperienceParams()) {
    // A key that is present counts as chosen, even if its text is empty.
    if (settings.contains(parameter->persistenceKey)) continue;
    settings[parameter->persistenceKey] = catalog::ExperienceConfigurationController::GetParamString(
        parameter->persistenceKey, std::nullopt, {.game = &experience, .patientRefId = patientRefId});
  }
}

// The result follows the map's order, by skill id, and leaves out ids that the metadata does not
// know. With a least of Low, which is 1, a skill of priority 0 is dropped and one of priority 1
// kept.
std::vector<const catalog::Skill*> SkillsAbove(const std::map<std::string, int>& skills, int least) {
  std::vector<const catalog::Skill*> found;
  const auto metadata = catalog::MetadataService::Instance();
  if (!metadata) return found;
  for (const auto& [id, priority] : skills) {
    if (priority < least) continue;
    if (const catalog::Skill* skill = metadata->GetSkillById(id)) found.push_back(skill);
  }
  return found;
}

}  // namespace

std::optional<cloud::CollectionReference> TrainingPlan::Collection(const PatientViewModel& patient) {
  return PatientData::SubCollection(patient, kCollectionName);
}

// Copying the members is enough, as they are values and the maps hold values too. A plan without a
// schedule gets the default one, 7 sessions a week of 15 minutes, so the clone can differ from its
// source.
TrainingPlan TrainingPlan::Clone() const {
  TrainingPlan copy = *this;
  if (!copy.schedule) copy.schedule = TrainingPlanSchedule();
  return copy;
}

bool TrainingPlan::ContainsGame(std::string_view gameId) const {
  const auto game = games.find(std::string(gameId));
  return game != games.end() && !game->second.modes.empty();
}

bool TrainingPlan::ContainsGameMode(std::string_view gameId, std::string_view gameModeId) const {
  const auto game = games.find(std::string(gameId));
  return game != games.end() && std::ranges::find(game->second.modes, gameModeId) != game->second.modes.end();
}

std::vector<std::string> TrainingPlan::GetGameModesMatchingSkillSelection() const {
  std::vector<std::string> chosen;
  for (const auto& [id, priority] : skills) {
    if (priority != Off) chosen.push_back(id);
  }
  const auto metadata = catalog::MetadataService::Instance();
  if (!metadata) return {};
  // The set removes modes that several skills share, and sorts the rest by id.
  const std::set<std::string> modes = metadata->GetGameModesFor(chosen);
  return {modes.begin(), modes.end()};
}

bool TrainingPlan::PlanHasValidAssessmentSkills() const {
  const std::vector<std::string> assessed = catalog::CatalogManager::GetAssessmentSkills();
  return std::ranges::any_of(skills, [&](const auto& skill) {
    return skill.second > Off && std::ranges::find(assessed, skill.first) != assessed.end();
  });
}

std::vector<std::string> TrainingPlan::GetMetrics() const {
  std::vector<std::string> metrics;
  for (const catalog::Skill* skill : SkillsAbove(skills, Low)) {
    metrics.insert(metrics.end(), skill->metrics.begin(), skill->metrics.end());
  }
  return metrics;
}

void TrainingPlan::SetGames(std::map<std::string, TrainingPlanGameSpec> selectedGames,
                            const PatientViewModel& patient) {
  // GetRefId also works for a patient just created, whose refId is still empty but whose referral
  // code yields one.
  const std::string refId = patient.GetRefId();
  // This also removes ids that the catalog lacks, which lets the loop below dereference its lookup
  // without a check.
  std::erase_if(selectedGames, [](const auto& entry) {
    const catalog::GameExperience* game = catalog::CatalogManager::GetGameExperienceById(entry.first);
    return !game || !game->IsGame() || !AllowedInPlans(game);
  });
  for (auto& [gameId, spec] : selectedGames) {
    const catalog::GameExperience& game = *catalog::CatalogManager::GetGameExperienceById(gameId);
    std::vector<std::string> allowed;
    for (const catalog::GameExperience* mode : game.GameExperienceModes()) {
      if (AllowedInPlans(mode)) allowed.push_back(mode->id);
    }
    // Modes are only removed, never added: with a and x chosen and a and b allowed, a remains. A
    // game that loses all its modes stays in the map, but ContainsGame no longer counts it.
    std::erase_if(spec.modes,
                  [&](const std::string& mode) { return std::ranges::find(allowed, mode) == allowed.end(); });
    // The game's parameters come before those of its modes. As FillSettings skips keys already
    // present, a key that both have keeps the value read for the game.
    FillSettings(spec.settings, game, refId);
    for (const std::string& modeId : spec.modes) {
      if (const catalog::GameExperience* mode = catalog::CatalogManager::GetGameExperienceModeById(gameId, modeId)) {
        FillSettings(spec.settings, *mode, refId);
      }
    }
  }
  games = std::move(selectedGames);
}

}  // namespace orvessa::people
