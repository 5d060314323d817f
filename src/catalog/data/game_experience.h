#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/data/game_experience_level.h"
#include "catalog/data/game_experience_param_configuration.h"
#include "catalog/localization/language.h"

namespace orvessa::catalog {

enum class GameFlags {
  None = 0,
  IsTutorial = 1,
  DisallowedInTrainingPlan = 2,
  DefaultInactiveInTrainingPlan = 4,
  DisableNextInResultScreen = 8,
  IsAssessment = 16,
};
ORVESSA_FLAGS(GameFlags)

enum class TrainingPlanMode { Default, Sequential };

struct ModeDependency {
  GameExperience* mode = nullptr;
  double completion = 0;
};

struct GameExperienceMediaItem {
  std::optional<Language> clipLanguage = Language::Hebrew;  ///< None: for every language.
  std::string imageRef;                                     ///< The asset address of a Texture.
  std::string clipUrl;                                      ///< Empty for a picture alone.
};

/// A game, or one of a game's modes. It owns its modes and levels and lives as long as the catalog, so plain pointers
/// to it are safe.
class GameExperience {
 public:
  explicit GameExperience(std::string id = {}) : id(std::move(id)) {}
  GameExperience(const GameExperience&) = delete;
  GameExperience& operator=(const GameExperience&) = delete;

  std::string id;  ///< Without ".": it becomes a step of a preference's path.
  /// Localization keys.
  std::string gameExperienceTitle, gameExperienceSubtitle, gameExperiencePublisher, gameExperienceDescription,
      gameExperiencePlayingAction;
  std::string gameExperienceIcon;  ///< The asset address of a Texture.
  GameFlags flags = GameFlags::None;
  std::vector<FocusConfiguration> focusConfigurations;
  TrainingPlanMode trainingPlanMode = TrainingPlanMode::Default;
  std::vector<ModeDependency> modeDependencies;
  std::vector<GameExperienceMediaItem> mediaItems;
  std::vector<ParamConfigurationPtr> gameExperienceParams;

  /// A mode's place in its game, from 1; a game's place in its category, from 0.
  int index1Based = 0;
  GameExperience* parent = nullptr;

  /// Both link and number what they add.
  GameExperience& AddMode(std::string modeId);
  GameExperienceLevel& AddLevel(std::string levelId);

  std::vector<GameExperience*> GameExperienceModes() const;
  std::vector<GameExperienceLevel*> Levels() const;
  /// Its own, then each mode's in turn, depth first.
  std::vector<GameExperienceLevel*> GetAllLevelsRecursively() const;

  bool IsGame() const { return parent == nullptr; }
  bool IsGameMode() const { return parent != nullptr; }
  GameExperience* GetGame() { return parent ? parent->GetGame() : this; }
  const GameExperience* GetGame() const { return parent ? parent->GetGame() : this; }
  /// One step up only.
  const std::string& GetGameExperienceId() const { return parent ? parent->id : id; }

  bool IsTutorial() const { return HasFlag(flags, GameFlags::IsTutorial); }
  bool IsDisallowInTrainingPlan() const { return HasFlag(flags, GameFlags::DisallowedInTrainingPlan); }
  bool IsDefaultInactiveInPlan() const { return HasFlag(flags, GameFlags::DefaultInactiveInTrainingPlan); }
  bool IsNextInResultScreenDisabled() const { return HasFlag(flags, GameFlags::DisableNextInResultScreen); }
  bool IsAssessmentMode() const { return HasFlag(flags, GameFlags::IsAssessment); }
  bool IsModeOrGameForAssessments() const;

  /// The first that is not blank, from here up.
  std::string GameExperiencePlayingAction() const;
  /// All that it depends on, directly or not, but for itself.
  std::vector<const ModeDependency*> ModeDependenciesRecursive() const;
  /// Those for the app's language.
  std::vector<GameExperienceMediaItem> MediaItems() const;
  /// Never the internal ones, and the developers' only for a developer.
  std::vector<ParamConfigurationPtr> PublicGameExperienceParams() const;
  /// The distinct focus metrics of its modes' levels.
  std::vector<std::string> GetAllAvailableFocusMetrics() const;
  /// Asks its own levels only.
  bool SupportsFocus(std::string_view focusMetricId) const;
  std::string ToString() const { return "GameExperience(" + gameExperienceTitle + ")"; }

 private:
  std::vector<std::unique_ptr<GameExperience>> modes_;
  std::vector<std::unique_ptr<GameExperienceLevel>> levels_;
};

/// A titled list of levels that is no mode of the catalog.
struct GameExperienceMode {
  std::string gameModeTitle, gameModeSubtitle;
  std::vector<GameExperienceLevel*> levels;
};

/// One section of the home screen.
struct GameCategory {
  std::string categoryName;  ///< A localization key; blank for no title.
  std::vector<GameExperience*> experiencesList;
};

}  // namespace orvessa::catalog
