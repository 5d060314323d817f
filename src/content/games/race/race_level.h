#pragma once

#include <vector>

#include "content/level/level_builder.h"
#include "content/props/hover_course_kit.h"
#include "content/props/palette.h"
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/racing/race_setup.h"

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
};

/// What all race levels have: a walled loop over its landscape, the player's bike, the roster of bots, the
/// measurement, the race's script and its music.
class RaceLevel : public LevelBuilder {
 public:
  RaceLevel(SceneObject& root, const TrackPlan& plan);

  world::HoveringCourseCreator& Course() const { return *course_; }
  player::HoverbikeController& Bike() const { return *bike_; }
  requirements::SetupRaceConfiguration& Setup() const { return *setup_; }

  /// States the goal, and seats the player on the bike.
  void Brief(const LevelGoal& goal);
  /// The race itself: set up, slowed to the therapist's speed, and watched until the player finishes.
  void Race();

 private:
  Ref<world::HoveringCourseCreator> course_;
  Ref<player::HoverbikeController> bike_;
  Ref<requirements::SetupRaceConfiguration> setup_;
  Ref<SceneObject> racers_;
};

}  // namespace orvessa::content
