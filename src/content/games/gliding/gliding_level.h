#pragma once

#include <string>
#include <vector>

#include "content/games/gliding/lava_world.h"
#include "content/level/level_builder.h"

namespace orvessa::content {

/// What every gliding level has: the flyer on a starting island, the rules of flight, the gatherer and its cards.
/// A level lays out its places, then calls `AddScenery`.
class GlidingLevel : public LevelBuilder {
 public:
  /// The lava lies at height 0.
  static constexpr Vector3 kStart{0, 17, 0};
  static constexpr float kIslandRadius = 8;

  struct Options {
    LavaWorldLook look;
    std::string music;
    bool showsSequence = false;
    float hintDelay = 6;  ///< Seconds for which a player may seem stuck before a card helps.
  };

  GlidingLevel(SceneObject& root, const Options& options);

  /// Solid; a `LandingTarget` on it makes it a goal.
  SceneObject& AddIsland(Vector3 top);

  /// Keeps scenery away from a place that the flyer is to pass.
  void KeepClear(Vector3 place) { places_.push_back(place); }
  /// The sea, and all that stands around the places kept clear.
  void AddScenery() { AddLavaWorld(World(), look_, places_); }

 private:
  void TuneFlight();
  void AddRules();
  void AddCards(float hintDelay);

  LavaWorldLook look_;
  std::vector<Vector3> places_;
};

}  // namespace orvessa::content
