/*
 * Builds and queries the tree in which a game owns modes and levels, and a mode, being a
 * GameExperience too, can own its own. AddMode and AddLevel set the links back to the owner, and
 * some queries climb those links while others walk down. Lists of modes and levels are returned as
 * fresh vectors of plain pointers, while ownership stays in modes_ and levels_.
 */
#include "catalog/data/game_experience.h"

#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/core/strings.h"
#include "util/list_extensions.h"

namespace orvessa::catalog {
namespace {

template <class T>
std::vector<T*> Pointers(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> pointers;
  for (const auto& item : owned) pointers.push_back(item.get());
  return pointers;
}

}  // namespace

GameExperience& GameExperience::AddMode(std::string modeId) {
  GameExperience& mode = *modes_.emplace_back(std::make_unique<GameExperience>(std::move(modeId)));
  // The child keeps a plain pointer to this object, so a game must stay at its address once it has
  // modes or levels.
  mode.parent = this;
  // Taken after the mode was added, so the first mode gets 1; AddLevel subtracts one, so the first
  // level gets 0.
  mode.index1Based = static_cast<int>(modes_.size());
  return mode;
}

GameExperienceLevel& GameExperience::AddLevel(std::string levelId) {
  GameExperienceLevel& level = *levels_.emplace_back(std::make_unique<GameExperienceLevel>());
  level.id = std::move(levelId);
  level.gameMode = this;
  level.levelIndex = static_cast<int>(levels_.size()) - 1;
  return level;
}

std::vector<GameExperience*> GameExperience::GameExperienceModes() const { return Pointers(modes_); }

std::vector<GameExperienceLevel*> GameExperience::Levels() const { return Pointers(levels_); }

std::vector<GameExperienceLevel*> GameExperience::GetAllLevelsRecursively() const {
  std::vector<GameExperienceLevel*> all = Levels();
  // Own levels come first, then those of each mode in turn with everything beneath it.
  for (const auto& mode : modes_) std::ranges::copy(mode->GetAllLevelsRecursively(), std::back_inserter(all));
  return all;
}

bool GameExperience::IsModeOrGameForAssessments() const {
  return IsAssessmentMode() || (parent && parent->IsModeOrGameForAssessments());
}

std::string GameExperience::GameExperiencePlayingAction() const {
  // The nearest text that is not blank wins, from this object upwards; without one the result is
  // empty.
  if (!IsBlank(gameExperiencePlayingAction)) return gameExperiencePlayingAction;
  return parent ? parent->GameExperiencePlayingAction() : "";
}

std::vector<const ModeDependency*> GameExperience::ModeDependenciesRecursive() const {
  std::vector<const ModeDependency*> found, waiting;
  for (const ModeDependency& direct : modeDependencies) waiting.push_back(&direct);
  while (!waiting.empty()) {
    const ModeDependency* dependency = waiting.back();
    waiting.pop_back();
    // This skips a dependency without a mode, and one that leads back to this object: if A needs B
    // and B needs A, asking A yields only its dependency on B.
    if (!dependency->mode || dependency->mode->id == id) continue;
    // Entries are compared by address, and one already found is not followed again. That ends the
    // walk when other modes depend on each other in a circle.
    if (!util::ListExtensions::AddIfNotExists(found, dependency)) continue;
    for (const ModeDependency& next : dependency->mode->modeDependencies) waiting.push_back(&next);
  }
  return found;
}

std::vector<GameExperienceMediaItem> GameExperience::MediaItems() const {
  const Language language = LocalizationManager::GetApplicationLanguage();
  std::vector<GameExperienceMediaItem> items = mediaItems;
  // An item without a language takes the current one here and so is kept. The erasing works on a
  // copy, so a later change of language finds the full list.
  std::erase_if(items, [&](const auto& item) { return item.clipLanguage.value_or(language) != language; });
  return items;
}

std::vector<ParamConfigurationPtr> GameExperience::PublicGameExperienceParams() const {
  std::vector<ParamConfigurationPtr> params = gameExperienceParams;
  std::erase_if(params, [](const ParamConfigurationPtr& param) {
    // Internal parameters are hidden from everyone, developers included.
    return param->category == ParamCategory::Internal ||
           (param->category == ParamCategory::Developer && !app::UserManager::IsDeveloper());
  });
  return params;
}

std::vector<std::string> GameExperience::GetAllAvailableFocusMetrics() const {
  std::vector<std::string> metricIds;
  for (const auto& mode : modes_) {
    // Looks one step down, at the levels of the direct modes, and lists a metric once however many
    // levels use it.
    for (const auto& level : mode->levels_) {
      for (const auto& focus : level->FocusConfigurations())
        util::ListExtensions::AddIfNotExists(metricIds, focus.metricId);
    }
  }
  return metricIds;
}

bool GameExperience::SupportsFocus(std::string_view focusMetricId) const {
  // Asks only the levels held directly here, so for a game whose levels all sit in modes the
  // answer is false.
  return std::ranges::any_of(levels_, [&](const auto& level) { return level->SupportsFocus(focusMetricId); });
}

}  // namespace orvessa::catalog
