#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/navigation/level_runtime_configuration.h"
#include "catalog/data/progression_distribution.h"
#include "platform/core/enum_names.h"

namespace orvessa::util {
struct RenderFeatureToggleScriptableObject;
}

namespace orvessa::catalog {

class GameExperience;

enum class LevelFlags { None = 0, IsTutorial = 1, IsAssessment = 2 };
ORVESSA_FLAGS(LevelFlags)

/// A movement metric on which a level can be played as a focus level. The focus-level manager holds the rest of its
/// configuration, under the same id.
struct FocusConfiguration {
  std::string metricId;
};

struct ParameterPreset {
  std::string persistenceKey;
  std::string value;
};

/// Parameter overrides for a game or a level.
struct LevelPreferences {
  app::LevelParameters levelPreferences;
};

struct GameExperienceLevelModel {
  std::string levelId;
  LevelPreferences overrideLevelPreferences;
};

/// How a level is displayed.
struct GameExperienceConfig {
  std::shared_ptr<util::RenderFeatureToggleScriptableObject> renderFeatureToggle;
  float minViewingDistanceInMeters = 1000;
  /// The orientations that it may run in.
  bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
};

/// One playable level. It lives as long as the catalog, so plain pointers to it are safe.
class GameExperienceLevel {
 public:
  static constexpr ProgressionDistribution defaultDistribution2Stars{0, 0.9f, 0.5f, 0.7f, 0.9f};
  static constexpr ProgressionDistribution defaultDistribution3Stars{0, 0.6f, 0.9f, 0.7f, 0.9f};
  static constexpr ProgressionDistribution defaultDistribution4Stars{0, 0.3f, 0.6f, 0.9f, 0.9f};
  static constexpr ProgressionDistribution defaultDistribution5Stars{0, 0.2f, 0.5f, 0.7f, 0.9f};
  static constexpr ProgressionDistribution defaultDistributionFocusLevel{0, 0.4f, 0.55f, 0.75f, 0.85f};
  static constexpr ProgressionDistribution defaultDistributionAssessmentLevel{0, 0, 0, 0, 0};

  std::string id;  ///< Unique in the catalog, without ".".
  std::string levelName;
  std::string levelTitle, levelSubtitle;  ///< Localization keys, or ready texts without usesLocalizationKeys.
  bool usesLocalizationKeys = true;
  int levelVersion = 1;  ///< Stored with every result.
  LevelFlags flags = LevelFlags::None;
  std::vector<GameExperience*> requiresTutorialsFor, isTutorialFor;
  std::string developerComment;

  std::string levelRef;  ///< The address of its template.
  std::optional<GameExperienceConfig> config;
  std::vector<ParameterPreset> parameterPresets;

  bool overrideFocusConfig = false;
  std::vector<FocusConfiguration> focusConfigurations;

  int maxStarCount = 1;  ///< 1 to 5.
  std::optional<LevelStarsDistribution> levelStarsDistribution;
  bool forceUseDistribution = false;

  /// The mode or game that owns it, and its place there from 0; set by GameExperience::AddLevel.
  GameExperience* gameMode = nullptr;
  int levelIndex = 0;
  /// Emptied whenever the level is left.
  std::map<std::string, std::string> runTimeFlags;

  /// Without an owner these give null, none, none, -1 and "".
  GameExperience* Game() const;
  std::optional<std::string> GameId() const;
  std::optional<std::string> GameModeId() const;
  int GameModeIndex() const;
  std::string GameExperiencePlayingAction() const;
  /// Skips the levels that the user may not play; null when none is left.
  GameExperienceLevel* GetNextLevelInMode() const;

  /// Of two presets for one key, the later counts.
  app::LevelParameters GetParameterPresetDictionary() const;

  /// Its owner's and then its own, or with overrideFocusConfig its own alone.
  std::vector<FocusConfiguration> FocusConfigurations() const;
  bool SupportsFocus(std::string_view focusMetricId) const;
  bool HasFocusConfigs() const { return !focusConfigurations.empty(); }

  bool IsAssessmentLevel() const { return HasFlag(flags, LevelFlags::IsAssessment); }
  /// The metric of the first focus preset that names a known configuration.
  std::optional<std::string> AssessmentMetric() const;
  std::vector<std::string> AssessmentSkills() const;

  /// Its own thresholds for maxStarCount, if it has any.
  std::optional<ProgressionDistribution> GetProgressionDistribution() const;
  /// The first there is of: its own when forced, the given one, that of a running focus level, its own, the built-in.
  ProgressionDistribution GetComputedProgressionDistribution(std::optional<ProgressionDistribution> distribution,
                                                             bool checkForFocus) const;
  /// At least 1. Lowers a maxStarCount above 5.
  int LevelScoreToStars(float scoreRatio, std::optional<ProgressionDistribution> distribution = std::nullopt,
                        bool checkForFocus = true);
};

}  // namespace orvessa::catalog
