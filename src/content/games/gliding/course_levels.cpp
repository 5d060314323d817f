#include "content/games/gliding/flight_course.h"
#include "content/games/gliding/levels.h"
#include "content/guidelines/goal_pictures.h"
#include "input/motion/motion_input.h"
#include "requirements/collecting/collect_items.h"
#include "requirements/collecting/max_score.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;
namespace Motions = input::MotionInputDeclaration;

void PublishScore(GlidingLevel& level, const FlightCourse& course) {
  auto& score = level.Intro().Then<requirements::AddMaxScoreFromCollectableContainer>();
  score.container = course.Object();
  score.publishCollectables = false;
}

void FlyTo(GlidingLevel& level, const FlightCourse& course, std::string islandId, std::string voiceOver) {
  auto& landing = level.Play().Then<requirements::CollectItemWithId>();
  landing.objectId = std::move(islandId);
  landing.container = course.Object();
  level.Play().Saying(std::move(voiceOver));
}

/// Ends the course at the island that wins the level.
void Finish(GlidingLevel& level, FlightCourse& course, std::string voiceOver) {
  level.StateGoal({.key = "rings", .picture = goal_pictures::Rings()});
  course.Landing("Goal");
  level.AddScenery();
  PublishScore(level, course);
  FlyTo(level, course, "Goal", std::move(voiceOver));
}

}  // namespace

void BuildFirstFlight(SceneObject& root) {
  GlidingLevel level(root, {.look = LavaWorldLook::Morning(), .music = "gliding_breeze", .hintDelay = 1});
  FlightCourse course(level, 4);
  course.Glide(1).Landing("Straight");
  course.Climb(1, 10).Climb(2, 50).Glide(1, 20).Landing("Round");
  course.Glide(1, -10).Lift(14).Glide(3, -45).Landing("Goal");
  level.AddScenery();

  PublishScore(level, course);
  level.StateGoal({.key = "first_flight", .picture = goal_pictures::Rings()});
  level.Intro().Teach(GuidelineType::Gliding, Motions::Glide, "gliding/spread");
  auto& flap = level.Intro().Teach(GuidelineType::GlidingFlap, Motions::Glide, "gliding/flap");
  flap.motionType = missions::MotionType::Pulse;
  flap.pulsesToSuccess = 3;
  level.Intro().Show(GuidelineType::GlidingLanding, 5, "gliding/land");

  FlyTo(level, course, "Straight", "gliding/first_hop");
  auto& turn = level.Play().Teach(GuidelineType::GlidingTurn, Motions::TurnWhileGlide, "gliding/tilt");
  turn.motionType = missions::MotionType::AbsValue;
  turn.valueMin = 0.3f;
  turn.valueMax = 2;
  FlyTo(level, course, "Round", "gliding/flap_to_rings");
  level.Play().Show(GuidelineType::GlidingDrop, 5, "gliding/drop");
  FlyTo(level, course, "Goal", "gliding/updraft");
}

void BuildEmberBay(SceneObject& root) {
  GlidingLevel level(root, {.look = LavaWorldLook::Morning(), .music = "gliding_breeze"});
  FlightCourse course(level, 4);
  course.Glide(3).Lift(15).Glide(2, 20).RestStop(-20).Glide(2, 20);
  course.Lift(13).Glide(2, -30).RestStop(20).Glide(2, -30);
  course.Lift(15).Glide(3, 20);
  Finish(level, course, "gliding/follow_rings");
}

void BuildWindingWinds(SceneObject& root) {
  GlidingLevel level(root, {.look = LavaWorldLook::Noon(), .music = "gliding_soar"});
  FlightCourse course(level, 3.4f);
  course.Glide(2, -20).Lift(14).Glide(3, 75).RestStop(-20).Glide(2, -50);
  course.Climb(3, -50).Glide(2, 30).Lift(13).Glide(2, 60).RestStop(-20).Glide(2, 20);
  course.Climb(2, -50).Lift(9).Glide(4, -70);
  Finish(level, course, "gliding/flap_to_rings");
}

void BuildVolcanoRun(SceneObject& root) {
  GlidingLevel level(root, {.look = LavaWorldLook::Twilight(), .music = "gliding_soar"});
  FlightCourse course(level, 2.8f);
  course.Climb(2, 30).Glide(2, -70).Glide(2, 70).RestStop(-19, true).Climb(3, 70).Glide(3, -90);
  course.Lift(14).Glide(2, -60).Glide(2, 70).RestStop(-19, true).Climb(2, 60).Climb(2, -70);
  course.Glide(2, -60).RestStop(19, true).Glide(2, 70).Climb(3, -40).Glide(1);
  Finish(level, course, "gliding/follow_rings");
}

}  // namespace orvessa::content
