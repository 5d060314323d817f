#include "content/games/gliding/gliding_level.h"

#include "content/games/gliding/sky_objects.h"
#include "content/player/player_template.h"

#include "content/props/scenery.h"
#include "games/gatherers/gliding/gliding_cards.h"
#include "requirements/modifiers/abilities.h"
#include "requirements/modifiers/failure_rules.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;
using namespace requirements;

LevelOptions OptionsFor(const GlidingLevel::Options& options) {
  return {.sky = options.look.sky,
          .startPosition = GlidingLevel::kStart + Vector3{0, 0.15f, 3},
          .framing = Framing::ArmsWide,
          .ui = {.health = true, .stamina = true, .shapeSequence = options.showsSequence}};
}

}  // namespace

GlidingLevel::GlidingLevel(SceneObject& root, const Options& options)
    : LevelBuilder(root, OptionsFor(options)), look_(options.look) {
  AddGatherer<games::MetricsGathererGliding>();
  AddMusic({options.music});
  // Both look far ahead: the next place to go is tens of metres off.
  SetView(player::Cameras::PlayCamera, {{0, 2.4f, -6}, {0, 0.7f, 6}, 60});
  SetView(player::Cameras::GlideCamera, {{0, 2.2f, -5}, {0, -0.3f, 6}, 62});
  for (const auto& view : Cameras().cameras) view.virtualCameraLandscape->lens.farClip = kLavaWorldSight;
  Atmosphere().fogStartDistance = 70;
  Atmosphere().fogEndDistance = kLavaWorldSight;
  TuneFlight();
  AddRules();
  AddCards(options.hintDelay);
  AddLaunchPad(AddIsland(kStart));
}

SceneObject& GlidingLevel::AddIsland(Vector3 top) {
  KeepClear(top);
  return AddSolidIsland(World(), look_.palette, top, kIslandRadius, static_cast<int>(places_.size() % 2));
}

void GlidingLevel::TuneFlight() {
  player::GlideParameters flight = DefaultGlideParameters();
  // Forgiving to arms that reach only part of the way up.
  flight.glidePower = 0.9f;
  flight.terminalFallVelocity = 9;
  // A flap gains about three metres, less than a ring is tall, and that is enough to leave an island.
  flight.flapPower = 2.6f;
  flight.minGlideHeight = 2.8f;
  flight.flapCost = 4;
  flight.minPushUpTime = 0.5f;  // Lowering the arms to land counts as a flap: this cuts it short.
  Player().playerGroundBehaviour.glideController.SetGlideParameters(flight);
}

void GlidingLevel::AddRules() {
  Rules().Throughout<AllowMovementOnlyOnGlide>();
  Rules().Throughout<FailOnPlayerHealth>();
  Rules().Throughout<FailLevelOnRestartLevelTag>();
  Play().Throughout<CanTakeOffFromGround>();
}

void GlidingLevel::AddCards(float hintDelay) {
  Script& play = Play();
  play.Correct<games::KeepArmsStretched>(GuidelineType::GlidingFeedbackKeepArmsStretched,
                                         "correction/gliding_straight_arms");
  // On the ground, leaning is the way to turn.
  play.Correct<games::FeedbackGlidingTorsoBending>(GuidelineType::GlidingFeedbackExcessiveBending,
                                                   "correction/gliding_stand_tall")
      .feedbackPredicates = {play.Object().Add<games::FeedbackPredicateIsGliding>()};
  play.Correct<games::FeedbackEscapeGeysir>(GuidelineType::GlidingFlap, "gliding/escape_geyser");

  const Ref<player::PlayerCharacterController> flyer = Player();
  const auto isShaking = [flyer] { return flyer->IsShaking(); };
  const auto isStanding = [flyer] {
    return !flyer->playerGroundBehaviour.glideController.isFalling && !flyer->IsShaking();
  };
  play.CorrectWhen(isShaking, GuidelineType::ShakeIt, "gliding/shake").timeToShow = hintDelay;
  // Thinking before the take-off is part of the exercise.
  play.CorrectWhen(isStanding, GuidelineType::GlidingFlap, "gliding/take_off").timeToShow = hintDelay + 8;
}

}  // namespace orvessa::content
