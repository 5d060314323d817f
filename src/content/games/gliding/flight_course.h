#pragma once

#include <string>

#include "content/games/gliding/flight_route.h"
#include "content/games/gliding/gliding_level.h"

namespace orvessa::content {

/// Lays a course out from the start, piece by piece, along the path of a steady glide. Turns are degrees to the right.
class FlightCourse {
 public:
  FlightCourse(GlidingLevel& level, float ringRadius);

  /// Star rings that sink as a glide does, bending by `turn` in all.
  FlightCourse& Glide(int rings, float turn = 0);
  /// Star rings that rise, to be reached by flapping.
  FlightCourse& Climb(int rings, float turn = 0);
  /// A column of air that lifts the flyer by so many metres.
  FlightCourse& Lift(float metres);
  /// An island beside the course, to rest the arms on. A positive `side` is metres to the right.
  FlightCourse& RestStop(float side, bool withGeyser = false);
  /// An island that must be landed on; the course goes on from it, after the turn.
  FlightCourse& Landing(std::string id, float turn = 0);

  /// Holds all that scores.
  SceneObject& Object() const { return route_.Object(); }

 private:
  FlightCourse& Rings(int count, float turn, float rise);
  void Advance(float metres, float rise);
  SceneObject& AddWaypoint(std::string name, Vector3 position);
  Quaternion Heading() const { return Quaternion::Euler({0, heading_, 0}); }

  GlidingLevel& level_;
  FlightRoute& route_;
  float ringRadius_;
  Vector3 position_;  ///< Of the flyer's chest.
  float heading_ = 0;
};

}  // namespace orvessa::content
