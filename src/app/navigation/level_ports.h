#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/navigation/level_runtime_configuration.h"
#include "platform/core/task.h"

namespace orvessa::catalog {
class GameExperienceLevel;
}

/// What the navigation manager needs of components in higher layers. But for the callback handler, which a start is
/// given, it finds them in the scene by these interfaces; only the level session must exist.
namespace orvessa::app {

class NavigationManager;

/// The screens' side of a level's start and end. A component implements it.
class NavigationManagerCallbackHandler {
 public:
  virtual ~NavigationManagerCallbackHandler() = default;
  /// Calls `onLoaded` once the loading screen is up; the level is not activated before that.
  virtual void OpenLoadingScreen(std::function<void()> onLoaded) = 0;
  virtual void CloseLoadingScreen() = 0;
  /// Hides the app's screens while the level plays.
  virtual void Deactivate() = 0;
  /// Brings them back, with every level that was exited meanwhile, oldest first.
  virtual void Reactivate(const std::vector<PlayedLevel>& playedLevels) = 0;
};

/// The level's status controller: every level's template holds one.
class LevelSession {
 public:
  virtual ~LevelSession() = default;
  /// Called while the level is still inactive, before any of its creation hooks.
  virtual void Setup(NavigationManager& navigationManager, catalog::GameExperienceLevel& level,
                     const LevelRuntimeConfiguration& runtimeConfiguration) = 0;
  /// None until the play's result is recorded.
  virtual std::optional<std::string> LevelResultId() const = 0;
};

/// Changes a starting level's parameters. The focus-level manager implements it.
class LevelPreferencesAdapter {
 public:
  virtual ~LevelPreferencesAdapter() = default;
  /// The parameter store already answers from these values.
  virtual void MaybeAdaptLevelPreferences(LevelParameters& levelPreferences) = 0;
};

/// The instruction-card controller.
class InstructionCardHost {
 public:
  virtual ~InstructionCardHost() = default;
  /// Without animation, without filling the card's bar and without a completion action.
  virtual void HideInstructionsAtOnce() = 0;
};

/// Knows the order of a mission's levels. The mission manager implements it.
class MissionLevelSource {
 public:
  struct NextLevel {
    std::string id;       ///< Of the entry inside the mission.
    std::string levelId;  ///< In the catalog.
    LevelParameters settings;
  };

  virtual ~MissionLevelSource() = default;
  virtual Task<std::optional<NextLevel>> FindNextLevelInMission(std::string missionId, std::string levelReference) = 0;
};

/// The progression screen. A mission's start tells only an active one.
class LevelStartObserver {
 public:
  virtual ~LevelStartObserver() = default;
  /// A level is about to start, from a mission or from a list. Does nothing for a user without progression.
  virtual void OnLevelStarting() = 0;
};

}  // namespace orvessa::app
