#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "content/guidelines/framing_setups.h"
#include "content/hud/level_ui.h"
#include "content/input/engine_controllers.h"
#include "content/level/level_cameras.h"
#include "content/level/level_goal.h"
#include "content/missions/level_script.h"
#include "level/status/level_status_controller.h"
#include "missions/metrics/gatherer/base_metrics_gatherer.h"
#include "platform/render/lighting/environment.h"
#include "platform/scene/templates.h"
#include "player/core/player_character_controller.h"

namespace orvessa::world {
class BackgroundMusicPlayer;
}

namespace orvessa::content {

struct LevelOptions {
  Sky sky = Sky::Day();
  Vector3 startPosition;   ///< Of the player's soles.
  float startHeading = 0;  ///< Degrees from +z towards +x.
  /// How much of the player the camera must see.
  Framing framing = Framing::UpperBody;
  /// Without a camera: the builder adds the front one.
  Template engineController = BuildBodyController;
  LevelUiOptions ui;
  bool countdown = true;
};

/// Builds all that every level has, so that a level's template adds only its world and its script:
///
///     void BuildMeadow(SceneObject& root) {
///       LevelBuilder level(root, {.sky = Sky::Sunset(), .framing = Framing::WholeBody});
///       level.AddGatherer<MeadowGatherer>();
///       level.AddMusic({"meadow"});
///       SceneObject& flowers = AddFlowers(level.World());
///
///       level.Rules().Throughout<FailLevelOnRestartLevelTag>();
///       level.Intro().Then<AddMaxScoreFromCollectableContainer>().container = flowers;
///       level.Play().Then<CollectItemWithId>().objectId = "LastFlower";
///     }
///
/// It lives only while the template runs. LevelScript tells what happens around the level's own script.
class LevelBuilder {
 public:
  explicit LevelBuilder(SceneObject& root, const LevelOptions& options = {});

  /// The parent of the level's scenery and objects. They are created after the player and the HUD.
  SceneObject& World() const { return world_; }
  player::PlayerCharacterController& Player() const { return player_; }
  world::VirtualCamerasController& Cameras() const { return cameras_; }
  level::HUDController& Hud() const { return hud_; }
  /// The sky, the sun and the fog, to be tuned.
  Environment& Atmosphere() const { return environment_; }

  Script& Rules() { return script_.rules; }
  Script& Intro() { return script_.intro; }
  Script& Play() { return script_.play; }
  Script& Outro() { return script_.outro; }

  /// Once in every level: without a gatherer no result is stored.
  template <std::derived_from<missions::BaseMetricsGatherer> Gatherer>
  Gatherer& AddGatherer() {
    Gatherer& gatherer = metrics_.Add<Gatherer>();
    status_.metricsGatherer = gatherer;
    return gatherer;
  }

  /// Takes keys given to RegisterMusic. The first loop plays from the start; `end` takes over when the level is won.
  /// Call it before adding to the outro.
  world::BackgroundMusicPlayer& AddMusic(const std::vector<std::string>& loops, const std::string& end = {});
  /// Adds a view that follows the player, or changes one of `player::Cameras`.
  void SetView(const std::string& name, const ChaseView& view);
  /// Every level states its goal, before any card that teaches a movement: call it before adding to the intro.
  void StateGoal(const LevelGoal& goal);

 private:
  // Made in this order, which is also that of their components' creation.
  level::LevelStatusController& status_;
  world::VirtualCamerasController& cameras_;
  player::PlayerCharacterController& player_;
  SceneObject& metrics_;
  LevelScript script_;
  level::HUDController& hud_;
  SceneObject& world_;
  Environment& environment_;
};

}  // namespace orvessa::content
