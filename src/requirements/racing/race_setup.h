#pragma once

#include <map>
#include <memory>
#include <vector>

#include "requirements/flow/sub_missions.h"
#include "requirements/racing/racing_bots.h"
#include "requirements/requirement.h"
#include "requirements/staging/cut_scenes.h"
#include "world/builders/hover_course/race.h"

namespace orvessa::level {
class RacePositionController;
class RacePositionLabel;
}  // namespace orvessa::level

namespace orvessa::world {
class HoveringCourseCreator;
}

namespace orvessa::requirements {

/// Points by finishing place.
struct RaceScoreConfiguration {
  struct PositionScore {
    int position = 0, score = 0;
  };

  std::vector<PositionScore> entries;

  /// 0 for a place that the table does not list; a place listed twice scores as its last entry.
  int GetScoreForPosition(int place) const;
  /// The best score of the table, and never below 0.
  int GetMaxScore() const;
  void SetupMap() const;

 private:
  mutable std::map<int, int> scoreMap_;
};

/// The bike's speed at each of the therapist's race speeds.
struct HoverbikeSpeedConfiguration {
  enum class HoverbikeSpeedParameter { Normal = 0, Slow = 1, VerySlow = 2 };

  float normalSpeed = 1, slowSpeed = 0.75f, verySlowSpeed = 0.5f;

  /// Any value but Slow and VerySlow is normal.
  float GetSpeedFromParameter(HoverbikeSpeedParameter parameter) const;
};

/// Sets a race up, once: spawns the bots when the therapist allows them, registers every racer at the start line and
/// puts each on a free place of the grid, gives the level its best score, and readies the HUD.
class SetupRaceConfiguration : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  struct Configuration {
    std::shared_ptr<const RacingBotsConfigurationAsset> botsConfiguration;
    std::vector<BotType> bots;
    std::shared_ptr<const RaceScoreConfiguration> score;
    Ref<SceneObject> racersContainer;
    Ref<world::HoveringCourseCreator> course;
    int raceLaps = 0;
    std::string botIdPrefix = "hover_bot_";
    bool endWithLocalRacer = true;  ///< Otherwise the race ends once every racer has finished.
    bool disableFinishedRacers = true;
    std::vector<Ref<world::IRacer>> racers;  ///< Filled by the set-up, in registration order.
  };

  Configuration configuration;

  void OnStart() override;
  /// The checkpoints of one lap.
  int GetCheckpointAmount() const;

 private:
  void SpawnBotsIfNeeded();
  void RegisterAllRacers();
  void PrepareMaxScore() const;
  void PrepareUI() const;
};

/// Ranks the racers every frame, marks those who finish, gives the player the points of its place, and is met when the
/// race is over.
class MonitorRaceTrackRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  struct PlayerStatus {
    Ref<world::IRacer> racer;
    player::RaceLapsData* data = nullptr;
    bool isLocalPlayer = false;
    bool finishedInFrame = false;

    int RaceScore() const { return data->laps * 10000 + data->checkpoint; }
  };
  struct RaceStatus {
    std::vector<PlayerStatus> allRacers, finishedRacers, onGoingRacers;
  };

  Ref<SetupRaceConfiguration> raceConfiguration;
  float raceTime = 0;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return isMet_; }
  RaceStatus UpdateAndGetRacersStatus();
  void UpdatePlayerHud(const PlayerStatus& status) const;

 private:
  SetupRaceConfiguration::Configuration* configuration_ = nullptr;
  bool isMet_ = false;
};

/// Plays the clip of the first place for a finished winner, and the other clip for everyone else.
class PlayEndRaceTimeLine : public PlayTimelineRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  PlayerRef player;
  Ref<TimelineDirector> firstPlaceTimeline, otherPlaceTimeline;

  void OnStart() override;
};

/// Branches on whether the local racer came at least `minPositionForWin`th. A racer never ranked has not won.
class PlayMissionOnRaceResult : public BranchMissionOnCondition {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  int minPositionForWin = 1;
  Ref<SetupRaceConfiguration> raceConfiguration;

  bool IsConditionMet() override;
};

/// Lap counting without the set-up: registers every racer at the start line of the course of that id.
class RegisterAllRacersRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  Ref<SceneObject> racersContainer;
  std::string courseId = "hover_bike_course_1";
  int raceLaps = 0;

  void OnStart() override;
};

/// Shows on the result panel the place that the HUD showed last.
class SetRaceResultToUI : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  Ref<level::RacePositionController> controller;
  Ref<level::RacePositionLabel> label;

  void OnStart() override;
};

/// Applies the therapist's race speed to every bike there is when the mission starts.
class HoverbikeSpeedFromPrefModifier : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Hoverbike;

  Ref<SceneObject> racersContainer;  ///< Optional: else every bike of the scene.
  HoverbikeSpeedConfiguration configuration;

  void OnStart() override;
  void ModifyRacersIn(SceneObject* container) const;
  float GetSpeedMultiplierFromPref() const;
};

}  // namespace orvessa::requirements
