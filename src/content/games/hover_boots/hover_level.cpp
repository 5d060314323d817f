/*
 * Sets up what the levels of this game share, on top of LevelBuilder. The constructor turns
 * HoverOptions into the base's options, then adds the lagoon, cameras, markers, music, measurement
 * and oxygen rules. A level then calls the other methods to fill its intro and to mark targets.
 * Intro steps follow the order of those calls, so the order in a level's code is the order the
 * player meets them.
 */
#include "content/games/hover_boots/hover_level.h"

#include "content/missions/target_markers.h"
#include "input/motion/motion_input_declaration.h"
#include "level/courses/hovering_course_state.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/oxygen.h"
#include "requirements/player/player_control.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;

// Sits on the marked object and not on the marker, so that hiding the marker does not switch off
// the check that has to show it again.
class ActiveWhile : public Component {
 public:
  Ref<SceneObject> target;
  // Called on every frame, so it has to be set before the first one: calling an empty
  // std::function throws.
  std::function<bool()> condition;

 private:
  void OnFrame() override { target->SetActive(condition()); }
};

LevelOptions ToLevelOptions(const HoverOptions& options) {
  return {.sky = LagoonSky(options.time),
          .startPosition = options.startPosition,
          .startHeading = options.startHeading,
          .framing = Framing::WholeBody,
          .ui = {.oxygen = options.usesOxygen, .health = options.type == HoverGameType::Obstacle}};
}

/// Puts a fallen player back, and livens the music up on the walkways.
void WatchWalkways(player::PlayerCharacterController& player) {
  auto& state = player.Object().Add<level::HoveringCourseStateManager>();
  state.traceHandler = {{0, 0.35f, 0}, {0, 1.3f, 0}, 0.3f};
  state.minTimeToChange = 0.7f;
  player.Object().Add<level::HoveringCourseMusicManager>().player = player;
}

}  // namespace

// The base is built before the lagoon, which needs its World() and Player().
HoverLevel::HoverLevel(SceneObject& root, const HoverOptions& options)
    : LevelBuilder(root, ToLevelOptions(options)), lagoon(World(), Player().Object(), options.time) {
  Environment& air = Atmosphere();
  air.fogStartDistance = 35;
  air.fogEndDistance = 230;
  air.ambientMode = AmbientMode::Trilight;
  air.ambientGroundColor = Color::Hex(0x5CA8C0);
  SetView(player::Cameras::PlayCamera, {{0, 2.9f, -5.8f}, {0, 1.1f, 3}, 58});
  // While an item is carried the camera stands 0.9 m higher and 1 m further back.
  SetView(player::Cameras::CarryItemCamera, {{0, 3.8f, -6.8f}, {0, 1.3f, 3}, 58});
  // Clears a strip from 6 m behind the start up to the start, enough for the play camera 5.8 m
  // behind the player. A start at (0, 0, 1) with heading 0 clears from z = -5 to z = 1.
  lagoon.KeepClear(options.startPosition - Quaternion::Euler(0, options.startHeading, 0) * Vector3{0, 0, 6},
                   options.startPosition, 3);
  AddTargetMarkers(root, Player().Object());

  AddMusic({kLagoonMusic, kWalkwayMusic}, kLagoonFinale);
  WatchWalkways(Player());

  const Ref gatherer = AddGatherer<games::MetricsGathererBootsHover>();
  gatherer->gameType = options.type;
  // The lambda outlives this constructor, so it holds a copy of the Ref and not a reference to the
  // local.
  auto& hips = Play().CorrectWhen([gatherer] { return gatherer->IsExcessiveHipRotation(); },
                                  GuidelineType::RightLeftRotationTorsoOnly, "correction/hover_hips_forward");
  hips.titleTextKey = "hover_steady_hips";
  hips.timeToShow = 1;

  if (options.usesOxygen) {
    // Running out ends the level only in this branch; the other one stops the consumption instead.
    Player().oxygenController->SetActive(true);
    Rules().Throughout<requirements::FailLevelOnOxygenEnd>();
  } else {
    // The result then says that there was no limit.
    Rules().Throughout<requirements::StopOxygenConsumptionModifier>().reenableOnEnd = false;
  }
}

void HoverLevel::Brief(const LevelGoal& goal) {
  StateGoal(goal);
  TeachFirstStep(Intro());
}

void HoverLevel::Announce(std::string voiceOver) {
  Intro().Say(std::move(voiceOver));
  // Joins the line just added, so it must come after Say(); the player is held only while that
  // line is spoken.
  Intro().With<requirements::DisablePlayerMovement>();
}

void HoverLevel::MarkWhile(SceneObject& object, Color color, float height, std::function<bool()> condition) {
  auto& toggle = object.Add<ActiveWhile>();
  toggle.target = MarkTarget(object, color, height).Object();
  // Hidden at once, so that the marker cannot flash up before the first check of the condition.
  toggle.target->SetActive(false);
  toggle.condition = std::move(condition);
}

void TeachFirstStep(Script& script) {
  // The card speaks "hover/left_foot" instead when the therapist has chosen that leg.
  script.Teach(GuidelineType::MoveForward, input::MotionInputDeclaration::MoveForward, "hover/right_foot");
}

}  // namespace orvessa::content
