#pragma once

#include <map>
#include <optional>
#include <string>

namespace orvessa::app {

/// Game parameter keys and their values.
using LevelParameters = std::map<std::string, std::string>;

/// What made a level start.
enum class LevelStartOrigin { Default, Next, Replay, RestartOnFailure };

/// How a play ended.
enum class LevelFinishStatus { Success, Failed, Cancelled };

/// What a level is started with.
struct LevelRuntimeConfiguration {
  struct MissionConfiguration {
    std::string missionId;
    std::string levelReference;  ///< The id of the level's entry inside the mission.
  };

  std::optional<MissionConfiguration> missionConfiguration;  ///< Set when the level is a step of a mission.
  std::optional<LevelParameters> parameterOverrides;         ///< Laid over the level's presets.
  LevelStartOrigin origin = LevelStartOrigin::Default;
  bool forceHasNextLevel = false;  ///< Makes the result screen offer a next level.

  bool IsForMissionLevel() const { return missionConfiguration.has_value(); }

  /// A copy for a further play. `forceHasNextLevel` is not carried over.
  LevelRuntimeConfiguration CloneWith(LevelStartOrigin newOrigin) const {
    return {missionConfiguration, parameterOverrides, newOrigin, false};
  }
};

/// One play that was exited.
struct PlayedLevel {
  std::optional<LevelRuntimeConfiguration> Configuration;
  std::optional<std::string> ResultId;  ///< The id of the stored result; none when the play recorded nothing.
};

}  // namespace orvessa::app
