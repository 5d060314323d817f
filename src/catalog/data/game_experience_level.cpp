/*
 * Connects a level to the mode or game that owns it and turns a score into stars. Most of the
 * answers come through the gameMode pointer, which GameExperience::AddLevel sets, and each method
 * that uses the pointer checks it first, so a level without an owner still works. The star methods
 * build on each other: LevelScoreToStars fixes the star count, GetComputedProgressionDistribution
 * picks the thresholds for that count, and the score is then compared with them. FocusLevelState
 * and FocusConfigSource are looked up in the scene at each call, and the code copes when either is
 * not there.
 */
#include "catalog/data/game_experience_level.h"

#include "app/access/app_access_manager.h"
#include "catalog/data/game_experience.h"
#include "catalog/metadata/metadata_utils.h"
#include "catalog/parameters/experience_param.h"
#include "catalog/ports.h"

namespace orvessa::catalog {

GameExperience* GameExperienceLevel::Game() const { return gameMode ? gameMode->GetGame() : nullptr; }

// Climbs to the top game, while GameModeId stops at the direct owner. For a level added straight
// to a game both give the same id.
std::optional<std::string> GameExperienceLevel::GameId() const {
  return gameMode ? std::optional(Game()->id) : std::nullopt;
}

std::optional<std::string> GameExperienceLevel::GameModeId() const {
  return gameMode ? std::optional(gameMode->id) : std::nullopt;
}

int GameExperienceLevel::GameModeIndex() const { return gameMode ? gameMode->index1Based : -1; }

std::string GameExperienceLevel::GameExperiencePlayingAction() const {
  return gameMode ? gameMode->GameExperiencePlayingAction() : "";
}

GameExperienceLevel* GameExperienceLevel::GetNextLevelInMode() const {
  if (!gameMode) return nullptr;
  for (GameExperienceLevel* level : gameMode->Levels()) {
    // Compares places rather than pointers and takes the first match, so the result is the nearest
    // level only as long as Levels() lists them by rising levelIndex.
    if (level->levelIndex > levelIndex && app::AppAccessManager::Instance()->IsLevelAllowed(*level)) return level;
  }
  return nullptr;
}

app::LevelParameters GameExperienceLevel::GetParameterPresetDictionary() const {
  app::LevelParameters parameters;
  for (const ParameterPreset& preset : parameterPresets) parameters[preset.persistenceKey] = preset.value;
  return parameters;
}

std::vector<FocusConfiguration> GameExperienceLevel::FocusConfigurations() const {
  std::vector<FocusConfiguration> all;
  // Only the direct owner's list is joined in; a game further up is not asked.
  if (!overrideFocusConfig && gameMode) all = gameMode->focusConfigurations;
  all.insert(all.end(), focusConfigurations.begin(), focusConfigurations.end());
  return all;
}

bool GameExperienceLevel::SupportsFocus(std::string_view focusMetricId) const {
  return std::ranges::count(FocusConfigurations(), focusMetricId, &FocusConfiguration::metricId) > 0;
}

std::optional<std::string> GameExperienceLevel::AssessmentMetric() const {
  const auto configs = Scene::Find<FocusConfigSource>();
  for (const ParameterPreset& preset : parameterPresets) {
    if (!configs || preset.persistenceKey != ExperienceParam::KeyMiniGameFocusLevelConfig) continue;
    // A preset whose value names no known configuration does not end the search; a later preset
    // with the same key may still match.
    if (auto metricId = configs->MetricIdOfConfig(preset.value)) return metricId;
  }
  return std::nullopt;
}

std::vector<std::string> GameExperienceLevel::AssessmentSkills() const {
  const auto metricId = AssessmentMetric();
  return metricId ? MetadataUtils::GetSkillsForMetric(*metricId) : std::vector<std::string>();
}

std::optional<ProgressionDistribution> GameExperienceLevel::GetProgressionDistribution() const {
  return levelStarsDistribution ? levelStarsDistribution->GetStarsDistribution(maxStarCount) : std::nullopt;
}

ProgressionDistribution GameExperienceLevel::GetComputedProgressionDistribution(
    std::optional<ProgressionDistribution> distribution, bool checkForFocus) const {
  const auto own = GetProgressionDistribution();
  if (own && forceUseDistribution) return *own;
  if (distribution) return *distribution;
  // A running focus level outranks the level's own thresholds unless they are forced. The
  // assessment thresholds are all 0, so there every ratio from 0 up earns the full star count.
  if (const auto focus = checkForFocus ? Scene::Find<FocusLevelState>() : nullptr; focus && focus->IsFocusLevel()) {
    return IsAssessmentLevel() ? defaultDistributionAssessmentLevel : defaultDistributionFocusLevel;
  }
  if (own) return *own;

  if (maxStarCount == 2) return defaultDistribution2Stars;
  if (maxStarCount == 3) return defaultDistribution3Stars;
  return maxStarCount == 4 ? defaultDistribution4Stars : defaultDistribution5Stars;
}

int GameExperienceLevel::LevelScoreToStars(float scoreRatio, std::optional<ProgressionDistribution> distribution,
                                           bool checkForFocus) {
  if (maxStarCount < 2) return 1;
  // Must come before the thresholds are chosen, since they are picked by maxStarCount, and it
  // keeps the index below within the five entries. The lower count stays in the level.
  maxStarCount = std::min(maxStarCount, 5);
  const auto thresholds = GetComputedProgressionDistribution(distribution, checkForFocus).Thresholds();
  // Starts at the top and steps down while the ratio misses the threshold. With three stars and
  // the built-in 0, 0.6 and 0.9, a ratio of 0.7 misses 0.9, reaches 0.6 and earns 2.
  int stars = maxStarCount;
  while (stars > 1 && scoreRatio < thresholds[stars - 1]) --stars;
  return stars;
}

}  // namespace orvessa::catalog
