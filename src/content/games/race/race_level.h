#pragma once

#include <vector>

#include "content/level/level_builder.h"
#include "content/props/hover_course_kit.h"
#include "content/props/palette.h"
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/racing/online_race.h"
#include "requirements/racing/race_setup.h"
#include "world/scene/player_follower.h"

namespace orvessa::content {

/// The keys of the game's music: the race, and after the finish.
inline constexpr char kRaceMusic[] = "race_loop", kRaceFinale[] = "race_finale";

struct TrackPlan {
  Sky sky = Sky::Day();
  Palette palette = Palette::Canyon();
  /// A closed loop, first piece to last; the last is where the start line stands.
  std::vector<CoursePiece> loop;
  int laps = 1;
  std::vector<requirements::BotType> bots;  ///< When the therapist allows bots.
  float width = 10;
  /// Raced against the players of other devices, met on the relay, in place of bots.
  bool online = false;
};

/// The addresses of the templates that an online race spawns: one bike for each colour, and the room's coordinator.
inline constexpr const char* kOnlineBikeTemplates[] = {"race/online_bike_0", "race/online_bike_1", "race/online_bike_2",
                                                       "race/online_bike_3"};
inline constexpr char kOnlineRoomTemplate[] = "race/online_room";

/// The templates of online races; once.
void RegisterOnlineRaceTemplates();

/// What all race levels have: a walled loop over its landscape, the player's bike, the roster of bots, the
/// measurement, the race's script and its music.
class RaceLevel : public LevelBuilder {
 public:
  RaceLevel(SceneObject& root, const TrackPlan& plan);

  world::HoveringCourseCreator& Course() const { return *course_; }
  player::HoverbikeController& Bike() const { return *bike_; }
  requirements::SetupRaceConfiguration& Setup() const { return *setup_; }

  /// States the goal, and seats the player on the bike; online, the bike comes once the relay has let the player in.
  void Brief(const LevelGoal& goal);
  /// The race itself: set up, slowed to the therapist's speed, and watched until the player finishes.
  void Race();
  /// A small drone that rests folded beside the grid, unfolds as the lessons begin, and flies along at the rider's
  /// shoulder once the race is on. Call it after Brief.
  void AddGuideDrone();

 private:
  void AddOnlineRace(const TrackPlan& plan);

  Ref<world::HoveringCourseCreator> course_;
  Ref<requirements::OnlineRaceManager> network_;
  Ref<player::HoverbikeController> bike_;
  Ref<requirements::SetupRaceConfiguration> setup_;
  Ref<SceneObject> racers_;
  Ref<world::PlayerFollowerBehaviour> drone_;
};

}  // namespace orvessa::content
