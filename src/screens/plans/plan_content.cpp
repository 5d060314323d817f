/*
 * Derives a plan's games from its skills and its levels from its games, changing the plan in
 * place. The new games are built in a separate map and set at the end, so the old settings can
 * still be read on the way. The levels follow from the games that the plan holds at the time of
 * the call, so FilterActivities belongs after FilterGames when both are needed.
 */
#include "screens/plans/plan_content.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "catalog/catalog_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"

namespace orvessa::screens::PlanContent {
namespace {

using catalog::GameExperience;
using people::TrainingPlanGameSpec;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
  if (!Contains(ids, id)) ids.push_back(id);
}

std::map<std::string, std::string> StoredSettings(const GameExperience& mode, const std::string& patientRefId) {
  std::map<std::string, std::string> settings;
  for (const auto& [key, value] :
       catalog::ExperienceConfigurationController::GetGameExperienceParameters(mode.id, patientRefId)) {
    if (value) settings[key] = *value;
  }
  return settings;
}

}  // namespace

void FilterGames(people::TrainingPlan& plan, const people::PatientViewModel& patient) {
  std::vector<std::string> matching = plan.GetGameModesMatchingSkillSelection();
  const std::vector<GameExperience*> games = catalog::CatalogManager::GetAllGameExperiences(true);
  // Collected apart, because the loop tests against matching: adding there at once would let a
  // tutorial or a dependency bring in further modes. If matching mode A depends on B of another
  // game, the extras are B and the tutorials of A's game, but not those of B's game.
  std::vector<std::string> extra;
  for (const GameExperience* game : games) {
    const std::vector<GameExperience*> modes = game->GameExperienceModes();
    for (const GameExperience* mode : modes) {
      if (!Contains(matching, mode->id)) continue;
      for (const GameExperience* tutorial : modes) {
        if (tutorial->IsTutorial()) extra.push_back(tutorial->id);
      }
      for (const catalog::ModeDependency* dependency : mode->ModeDependenciesRecursive()) {
        if (dependency->mode) extra.push_back(dependency->mode->id);
      }
    }
  }
  for (const std::string& id : extra) AddOnce(matching, id);

  const std::string refId = patient.GetRefId();
  std::map<std::string, TrainingPlanGameSpec> result;
  for (const GameExperience* game : games) {
    for (const GameExperience* mode : game->GameExperienceModes()) {
      if (!Contains(matching, mode->id)) continue;
      auto entry = result.find(game->id);
      if (entry == result.end()) {
        // The first matching mode of a game decides its settings, unless the plan has the game already.
        const auto planned = plan.games.find(game->id);
        std::map<std::string, std::string> settings =
            planned != plan.games.end() ? planned->second.settings : StoredSettings(*mode, refId);
        entry = result.emplace(game->id, TrainingPlanGameSpec{.settings = std::move(settings)}).first;
      }
      AddOnce(entry->second.modes, mode->id);
    }
  }
  // Games without a matching mode are not in the result, so they leave the plan together with
  // their settings.
  plan.SetGames(std::move(result), patient);
}

void FilterActivities(people::TrainingPlan& plan) {
  // Nothing of the old levels is kept, not even their status. Without an access manager the plan
  // ends up with no levels.
  plan.levels.clear();
  const auto access = app::AppAccessManager::Instance();
  for (const catalog::GameExperienceLevel* level : catalog::CatalogManager::GetGameExperienceLevels()) {
    if (!access || !access->IsLevelAllowed(*level)) continue;
    const auto game = level->GameId();
    const auto mode = level->GameModeId();
    if (game && mode && plan.ContainsGameMode(*game, *mode)) {
      plan.levels[level->id] = {.levelId = level->id, .status = people::TrainingPlanLevelSpec::LevelStatus::Active};
    }
  }
}

// A value of 0 counts as not chosen. With equal counts, finding each new skill among the old ones
// is enough, and no check in the other direction is needed. {a: 1, b: 0} and {a: 3} are equal; {a:
// 1} and {b: 1} have equal counts but fail on b.
bool IsSelectedSkillsEquals(const std::map<std::string, int>& orgskills, const std::map<std::string, int>& newskills) {
  const auto chosen = [](const std::map<std::string, int>& skills) {
    return std::ranges::count_if(skills, [](const auto& skill) { return skill.second != 0; });
  };
  if (chosen(orgskills) != chosen(newskills)) return false;
  return std::ranges::all_of(newskills, [&](const auto& skill) {
    if (skill.second == 0) return true;
    const auto original = orgskills.find(skill.first);
    return original != orgskills.end() && original->second != 0;
  });
}

}  // namespace orvessa::screens::PlanContent
