#pragma once

#include <unordered_map>
#include <unordered_set>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "player/core/player_controller.h"

namespace orvessa::world {

/// A vehicle in a race; a component on the object of its collider.
class IRacer {
 public:
  virtual ~IRacer() = default;
  /// Empty without a driver.
  virtual Ref<player::IPlayerController> GetPlayer() const = 0;
  virtual float GetSpeed() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// Counts laps. The first forward crossing is lap 1; one that only makes up for a backward crossing does not count.
class RaceStartLine : public Component {
 public:
  void RegisterRacer(IRacer& racer);
  void AddLap(IRacer& racer);
  /// Writes the laps into the driver's `RaceLapsData`.
  void UpdateRacerData(IRacer& racer, bool resetCheckpoint);

 private:
  void OnTriggerEnter(Collider& other) override;

  std::unordered_map<Ref<IRacer>, int> racersLaps_;
  std::unordered_set<Ref<IRacer>> wrongWayRacers_;
};

/// A place on the starting grid.
class RaceStartPosition : public Component {
 public:
  Vector3 offset;
  bool isOccupied = false;

  /// False when the place is taken.
  bool TryPositionRacer(SceneObject& racerTransform);
};

/// Tells a passing racer's driver how far it has come and which way the course runs.
class CourseCheckpoint : public Component {
 public:
  int value = 0;

 private:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace orvessa::world
