#pragma once

#include <optional>
#include <vector>

#include "app/navigation/level_ports.h"
#include "app/singleton.h"
#include "platform/scene/templates.h"

namespace orvessa::app {

/// One level of a mission, as far as starting it goes.
struct MissionLevelStart {
  catalog::GameExperienceLevel* level = nullptr;
  std::string missionId;
  std::string levelReference;
  std::optional<LevelParameters> levelPreferences;
};

/// The one road into and out of a level.
class NavigationManager : public SingletonAppManager<NavigationManager> {
 public:
  using Handler = Ref<NavigationManagerCallbackHandler>;

  /// The level being started or played, and how it was started. Both are null between levels.
  static catalog::GameExperienceLevel* CurrentLevel();
  static const LevelRuntimeConfiguration* LastRuntimeConfiguration();

  /// Both return at once; the level is activated once it is built and the loading screen is up. Refused, with a
  /// warning, while another level runs or the screens are still coming back from the last one.
  void StartExperience(catalog::GameExperienceLevel& level, Handler callbackHandler);
  void StartExperience(catalog::GameExperienceLevel& level, LevelRuntimeConfiguration runtimeConfiguration,
                       Handler callbackHandler);
  void StartMission(const MissionLevelStart& mission, Handler callbackHandler);

  /// Ends the level, whose objects stop now and go at the end of the frame. With `returnToFrameApp` the screens come
  /// back.
  void ExitExperience(bool returnToFrameApp);
  /// Whether the result screen may offer a next level.
  bool HasNextExperience() const;
  /// Goes on with the next level of the mode or the mission, or returns to the app when there is none.
  Task<> NextExperience();
  /// A mission's level restarts only with `force`.
  void RestartCurrentLevel(bool force, bool forceHasNextLevel, LevelStartOrigin origin);

  /// Tells of each level that is built and about to be activated.
  Subscription OnLevelLoaded(std::function<void(catalog::GameExperienceLevel&)> action);

 private:
  Routine LoadLevel(catalog::GameExperienceLevel* level, LevelRuntimeConfiguration configuration,
                    Task<> loadingScreenIsUp);
  void CloseLoadingScreenIfOpen();
  void MaybeRelease();
  void ContinueWithLevel(catalog::GameExperienceLevel* level, LevelRuntimeConfiguration configuration);
  Routine StartAfterThisFrame(catalog::GameExperienceLevel* level, LevelRuntimeConfiguration configuration);
  Routine ReturnToFrameApp(Handler screens, std::vector<PlayedLevel> playedLevels);

  Notification<catalog::GameExperienceLevel&> onLevelLoaded_;
  Ref<SceneObject> experienceScreen_;  ///< The level's root object.
  RoutineHandle loading_;
  RoutineHandle returning_;  ///< The screens coming back after a level.
  bool isLoadingScreenOpen_ = false;
  Handler callbackHandler_;
  Ref<LevelSession> levelStatusController_;
  std::vector<PlayedLevel> playedLevels_;  ///< Since the screens were hidden.
};

}  // namespace orvessa::app
