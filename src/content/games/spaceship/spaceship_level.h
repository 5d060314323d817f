#pragma once

#include <string>
#include <vector>

#include "content/level/level_builder.h"
#include "content/props/palette.h"
#include "games/gatherers/spaceship/metrics_gatherer_space_ship.h"
#include "requirements/spaceflight/asteroid_lanes.h"

namespace orvessa::content {

/// What every space-ship level has: the ship on its pad or already aloft, the planet, the cameras that ride with it,
/// the gatherer and its card. A level lays a lane ahead, and flies it.
class SpaceShipLevel : public LevelBuilder {
 public:
  /// The ship flies with its belly this high; the lane's items float at its middle.
  static constexpr float kFlightHeight = 14;
  static constexpr float kLaneStart = 70;
  /// Walls this far to each side keep the ship in its lane.
  static constexpr float kLaneHalfWidth = 13;

  struct Options {
    Sky sky = Sky::Aurora();
    Palette palette = Palette::Candy();
    std::string music;
    bool startAboard = true;  ///< Otherwise the player boards the ship on its pad and launches it.
    float speed = 13;         ///< Metres a second at full thrust.
  };
  using ElementType = world::LaneBaseConfiguration::ElementType;
  using RowTypes = std::vector<ElementType>;

  SpaceShipLevel(SceneObject& root, const Options& options);

  player::SpaceShipController& Ship() const { return ship_; }
  games::MetricsGathererSpaceShip& Gatherer() const { return gatherer_; }

  /// Lays rows of elements 30 m apart from the lane's start, three places wide, and the planet below and round
  /// them. Publishes the maximum score in the intro.
  requirements::GenerateAsteroidLanesRequirement& AddLane(const std::vector<RowTypes>& rows);
  /// The z at which the lane ends, and that of the pad beyond it, where the ship comes down.
  float LaneEnd() const { return laneEnd_; }
  float LandingZ() const { return laneEnd_ + 40; }

  /// Boarding and launch, for a level that starts on the pad; then the flight.
  void BoardAndLaunch();
  /// The flight down the lane, to its end.
  void Fly(std::string voiceOver);
  /// Or in pieces: the ship sets off, and each piece waits until it has come so far along the lane.
  void StartFlight(std::string voiceOver);
  void FlyTo(float z);
  /// Brakes, sinks and sets down; the level is won once the ship stands.
  void Land();

 private:
  void AddCameras();
  void AddWorld();

  Options options_;
  player::SpaceShipController& ship_;
  games::MetricsGathererSpaceShip& gatherer_;
  float laneEnd_ = kLaneStart;
};

}  // namespace orvessa::content
