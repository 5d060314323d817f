#include "content/games/gliding/flight_course.h"

#include "content/games/gliding/sky_objects.h"
#include "content/missions/target_markers.h"
#include "content/props/landmarks.h"
#include "world/objects/landing/gliding_game_collectable_target.h"
#include "world/scene/object_id.h"

namespace orvessa::content {
namespace {

using Island = world::GlidingGameCollectableTarget;

constexpr float kSpacing = 22;
/// What a steady glide loses, and easy flapping gains, between two rings.
constexpr float kSink = 3, kClimb = 2.5f;
/// From an island's top to the line on which a flyer leaves it after one flap.
constexpr float kTakeOffHeight = 7;
/// An updraft carries the flyer on for this far above its top.
constexpr float kOvershoot = 3;
/// From the line of approach down to an island's top, so that the flyer comes down by the middle.
constexpr float kApproachHeight = 3;
constexpr int kLandingScore = 50;

}  // namespace

FlightCourse::FlightCourse(GlidingLevel& level, float ringRadius)
    : level_(level),
      route_(level.World().AddChild("Course").Add<FlightRoute>()),
      ringRadius_(ringRadius),
      position_(GlidingLevel::kStart + Vector3::Up() * kTakeOffHeight) {
  route_.flyer = level.Player().Object();
  route_.signpost = level.World().AddChild("Signpost");
  // What is in view needs no pin over it.
  AddTargetMarkers(level.World(), *route_.flyer).onscreenTemplate = nullptr;
  MarkTarget(*route_.signpost, Color::Hex(0x4B4DED), 0);
}

FlightCourse& FlightCourse::Glide(int rings, float turn) { return Rings(rings, turn, -kSink); }

FlightCourse& FlightCourse::Climb(int rings, float turn) { return Rings(rings, turn, kClimb); }

FlightCourse& FlightCourse::Rings(int count, float turn, float rise) {
  for (int i = 0; i < count; ++i) {
    heading_ += turn / static_cast<float>(count);
    Advance(kSpacing, rise);
    Instantiate(StarRing(ringRadius_), &AddWaypoint("Ring", position_));
  }
  return *this;
}

FlightCourse& FlightCourse::Lift(float metres) {
  Advance(kSpacing, -kSink);
  SceneObject& foot = AddWaypoint("Updraft", position_).AddChild("Foot", {0, -position_.y, 0});
  position_.y += kSink + metres;
  AddLavaVent(foot, position_.y - kOvershoot);
  return *this;
}

FlightCourse& FlightCourse::RestStop(float side, bool withGeyser) {
  const Vector3 top = position_ + Heading() * Vector3{side, -kApproachHeight - kSink, kSpacing};
  SceneObject& island = level_.AddIsland(top);
  if (withGeyser) AddGeyser(island);
  return *this;
}

FlightCourse& FlightCourse::Landing(std::string id, float turn) {
  Advance(kSpacing * 1.2f, -kSink - kApproachHeight);
  level_.AddIsland(position_);
  SceneObject& object =
      Instantiate(LandingTarget(GlidingLevel::kIslandRadius, kLandingScore), &AddWaypoint(id, position_));
  const auto island = object.FindInChildren<Island>(Inactive::Include);
  island->isLocked = false;
  island->availableShapes = {{BuildGoalFlag, island->shape}};
  island->color = Island::Color::Yellow;
  island->Object().Add<world::ObjectId>(std::move(id));

  position_.y += kTakeOffHeight;
  heading_ += turn;
  return *this;
}

void FlightCourse::Advance(float metres, float rise) {
  position_ += Heading() * Vector3{0, rise, metres};
  level_.KeepClear(position_);
}

SceneObject& FlightCourse::AddWaypoint(std::string name, Vector3 position) {
  SceneObject& waypoint = Object().AddChild(std::move(name), position);
  waypoint.SetLocalEulerAngles({0, heading_, 0});
  route_.waypoints.emplace_back(waypoint);
  return waypoint;
}

}  // namespace orvessa::content
