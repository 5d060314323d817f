/*
 * Builds two indexes over the catalog's games and levels when the manager awakes, and answers
 * queries from them or from the category lists. MapExperiencesCatalog fills games_ and levels_, on
 * which the lookups by a single id rely. The assessment queries form a chain instead: allowed
 * games give modes, modes give levels, levels give skills, worked out anew on each call. The
 * pointers handed out are not owned by the caller.
 */
#include "catalog/catalog_manager.h"

#include "app/access/app_access_manager.h"
#include "platform/cloud/crash_reporter.h"
#include "util/list_extensions.h"

namespace orvessa::catalog {
namespace {

template <class T>
T* WithId(const std::vector<T*>& items, std::string_view id) {
  const auto found = std::ranges::find(items, id, &T::id);
  return found == items.end() ? nullptr : *found;
}

template <class T>
std::vector<T*> Values(const OrderedMap<std::string, T*>& map) {
  std::vector<T*> values;
  for (const auto& entry : map) values.push_back(entry.second);
  return values;
}

}  // namespace

void CatalogManager::MapExperiencesCatalog() {
  for (const GameCategory& category : catalogs) {
    int place = 0;
    for (GameExperience* game : category.experiencesList) {
      // A game without an id cannot be looked up, so it and its levels stay out of the indexes;
      // GetAllGameExperiences still lists it.
      if (game->id.empty()) continue;
      if (games_.Contains(game->id)) {
        Log::Error("CatalogManager: The game id {} is repeated; keeping the first", game->id);
        continue;
      }
      game->index1Based = place++;
      games_.Set(game->id, game);
      // The game's own levels go in before those of its modes, so they win when both use the same
      // level id.
      MapLevels(*game);
      for (const GameExperience* mode : game->GameExperienceModes()) MapLevels(*mode);
    }
  }
}

void CatalogManager::MapLevels(const GameExperience& owner) {
  for (GameExperienceLevel* level : owner.Levels()) {
    // The index spans all games, and the first level with an id keeps it without a log entry. A
    // later level with that id can still be reached through the overload that takes the game and
    // mode as well.
    if (!levels_.Contains(level->id)) levels_.Set(level->id, level);
  }
}

std::vector<GameExperience*> CatalogManager::GetAllGameExperiences(bool respectAccess) {
  std::vector<GameExperience*> games;
  if (!HasInstance()) return games;
  for (const GameCategory& category : Instance()->catalogs) {
    for (GameExperience* game : category.experiencesList) {
      if (!respectAccess || app::AppAccessManager::Instance()->IsExperienceAllowed(game)) games.push_back(game);
    }
  }
  return games;
}

std::vector<GameExperience*> CatalogManager::GetGameExperiences() {
  return HasInstance() ? Values(Instance()->games_) : std::vector<GameExperience*>();
}

std::vector<GameExperienceLevel*> CatalogManager::GetGameExperienceLevels() {
  return HasInstance() ? Values(Instance()->levels_) : std::vector<GameExperienceLevel*>();
}

std::vector<GameExperience*> CatalogManager::GetAssessmentModes() {
  std::vector<GameExperience*> modes;
  for (const GameExperience* game : GetAllGameExperiences(true)) {
    // A mode counts when it is marked for assessments itself or when the game above it is.
    std::ranges::copy_if(game->GameExperienceModes(), std::back_inserter(modes),
                         &GameExperience::IsModeOrGameForAssessments);
  }
  return modes;
}

std::vector<GameExperienceLevel*> CatalogManager::GetAssessmentLevels() {
  // Only levels inside modes are gathered; those that belong straight to a game are not looked at.
  std::vector<GameExperienceLevel*> levels;
  for (const GameExperience* mode : GetAssessmentModes()) {
    std::ranges::copy_if(mode->Levels(), std::back_inserter(levels), &GameExperienceLevel::IsAssessmentLevel);
  }
  return levels;
}

std::vector<std::string> CatalogManager::GetAssessmentSkills() {
  std::vector<std::string> skills;
  for (const GameExperienceLevel* level : GetAssessmentLevels()) {
    // A skill that several levels share is listed once.
    for (const std::string& skill : level->AssessmentSkills()) util::ListExtensions::AddIfNotExists(skills, skill);
  }
  return skills;
}

GameExperience* CatalogManager::GetGameExperienceById(std::string_view experienceId) {
  // Find gives a pointer to the stored value, which is itself a pointer, hence the second
  // dereference below.
  GameExperience* const* game = HasInstance() ? Instance()->games_.Find(experienceId) : nullptr;
  return game ? *game : nullptr;
}

GameExperience* CatalogManager::GetGameExperienceModeById(std::string_view experienceId,
                                                          std::string_view experienceModeId) {
  const GameExperience* game = GetGameExperienceById(experienceId);
  // The search stays within the one game, so two games may use the same mode id.
  return game ? WithId(game->GameExperienceModes(), experienceModeId) : nullptr;
}

GameExperienceLevel* CatalogManager::GetGameExperienceLevelById(std::string_view experienceId,
                                                                std::string_view experienceModeId,
                                                                std::string_view experienceLevelId) {
  // The mode comes first, so its level wins over one of the game's own with the same id. An
  // unknown mode leaves a null owner, which is skipped, and the game's levels are still tried.
  for (const auto* owner :
       {GetGameExperienceModeById(experienceId, experienceModeId), GetGameExperienceById(experienceId)}) {
    if (auto* level = owner ? WithId(owner->Levels(), experienceLevelId) : nullptr) return level;
  }
  return nullptr;
}

GameExperienceLevel* CatalogManager::GetGameExperienceLevelById(std::string_view levelId) {
  if (levelId.empty() || !HasInstance()) return nullptr;
  if (const auto* level = Instance()->levels_.Find(levelId)) return *level;
  Log::Error("GetGameExperienceLevelById: level with id {} cannot be found in the catalog", levelId);
  // The exception is built only to be reported, not thrown: the caller gets null.
  cloud::CrashReporter::LogException(std::runtime_error(fmt::format("Invalid Level ID-{}", levelId)));
  return nullptr;
}

}  // namespace orvessa::catalog
