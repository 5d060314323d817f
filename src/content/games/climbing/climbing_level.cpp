/*
 * Turns a ClimbingLevel plan into a playable level. BuildClimbingLevel sets up the player, the
 * rules and the feedback, then builds the cliff, whose pitches supply what the rest needs: the
 * summit for the canyon, a height for the change of music, and the spawners for the script.
 * ScriptAscent lays out intro and play pitch by pitch, and AddSummit adds the outro. Bombs in the
 * pitch maps decide whether health and the shield setting are shown, and the climb speed setting
 * scales both bomb speed and stamina use through Pace.
 */
#include "content/games/climbing/climbing_level.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "content/games/climbing/canyon.h"
#include "content/games/climbing/climbing_steps.h"
#include "content/level/level_builder.h"
#include "content/props/effects.h"
#include "content/props/scenery.h"
#include "games/gatherers/climbing/feedback_climbing_correct_arms.h"
#include "input/motion/motion_input.h"
#include "level/ui/hud/hud_controller.h"
#include "missions/feedback/feedback_cooldown_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect_transform.h"
#include "requirements/collecting/max_score.h"
#include "requirements/modifiers/abilities.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/player_control.h"
#include "requirements/player/player_state.h"
#include "requirements/staging/cameras.h"
#include "requirements/staging/scene_objects.h"
#include "requirements/staging/sounds.h"
#include "requirements/waits/place_conditions.h"
#include "requirements/waits/player_conditions.h"
#include "world/builders/authored_objects.h"
#include "world/scene/background_music_player.h"

namespace orvessa::content {
namespace {

using namespace requirements;
using input::GuidelineType;
using Mode = ClimbingLevel::Mode;

constexpr float kLedgeDepth = 4, kWalkingSpeed = 2.5f;
// Counted into the maximum score in ScriptAscent and awarded in AddSummit. Both must use the same
// value, or the published maximum would not match what can be earned.
constexpr int kSummitScore = 50;
/// The climb speed of the shortest reach, for which the pitches are laid out.
constexpr float kFullClimbSpeed = 4;
// SetUpPlayer defines the view under this name and the outro raises its priority by the same name,
// so the two must agree.
constexpr char kSummitCamera[] = "SummitCamera";
/// A sideways climb input below this is a camera's jitter, not a pull.
constexpr float kSidewaysDeadZone = 0.01f;

/// The share of the full speed at which the therapist's reach setting lets the player climb.
float Pace() { return catalog::ExperienceConfigurationController::GetClimbSpeed() / kFullClimbSpeed; }

// An L or R anywhere in a pitch map marks a bomb. The answer decides on the health display, the
// shield announcement and whether the number of collectables is published.
bool HasBombs(const ClimbingLevel& plan) {
  return std::ranges::any_of(plan.pitches, [](const PitchMap& map) {
    return std::ranges::any_of(map,
                               [](const std::string& row) { return row.find_first_of("LR") != std::string::npos; });
  });
}

/// Only the arms count here: a step or a lean moves nobody.
void SetUpPlayer(LevelBuilder& level, const ClimbingLevel& plan) {
  player::PlayerGroundBehaviour& ground = level.Player().playerGroundBehaviour;
  ground.disableMovement = ground.disableTurn = ground.glideController.disableWingsFlap = true;
  // A longer reach makes a pitch take longer, and must not put its top beyond the stamina.
  ground.climbController.consumptionMultiplier = Pace();
  level.Rules().Throughout<SetClimbingModeModifier>().mode = plan.mode;
  level.Rules().Throughout<RestWhenExhausted>().player = level.Player();
  AddCrystalDust(level.Player().Object(), plan.look.palette.crystal);

  // Climbing only upward is seen from nearer and from the side. The other modes get a view farther
  // back and closer to the middle, which leaves room for sideways reaches.
  const ChaseView onTheWall = plan.mode == Mode::UpOnly ? ChaseView{{2.4f, 1.2f, -9.5f}, {0, 1.9f, 0}}
                                                        : ChaseView{{0.8f, 1, -11}, {0, 1.9f, 0}};
  level.SetView(player::Cameras::ClimbCamera, onTheWall);
  // Shares the view of the climb camera, so the picture holds still when the hero passes from
  // climbing to gliding.
  level.SetView(player::Cameras::GlideCamera, onTheWall);
  level.SetView(player::Cameras::PlayCamera, {{2.4f, 2, -9}, {0, 1.9f, 1}});
  level.SetView(kSummitCamera, {{3.5f, 2, -6.5f}, {0, 0.9f, 1}});
}

void AddCorrections(Script& play, Mode mode) {
  using enum games::FailedMoveCause;
  // One name yields both keys: "climbing_reach_up" becomes "correction/climbing_reach_up" for the
  // card and "correction_climbing_reach_up" for its text.
  const auto correct = [&play](games::FailedMoveCause cause, GuidelineType figure, const std::string& name) {
    auto& card = play.Correct<games::FeedbackClimbingCorrectArms>(figure, "correction/" + name);
    card.feedbackFailureType = cause;
    card.infoTextKey = "correction_" + name;
    card.mirrorOnLeft = true;
  };
  correct(NotStretchedWhileGoingUp, GuidelineType::Climb, "climbing_reach_up");
  correct(NotBentWhileGoingDown, GuidelineType::Climb, "climbing_pull_down");
  correct(ExcessiveLateralMovement, GuidelineType::Climb, "climbing_keep_line");
  // A weak arm fails at every pull, and should not be told so without a pause.
  play.Object().Get<missions::FeedbackCooldownController>().minTimeBetweenFeedbacks = 15;
  // The corrections below concern sideways pulls and mixed directions, which an upward climb does
  // not ask for.
  if (mode == Mode::UpOnly) return;
  correct(NotStretchedWhileGoingOut, GuidelineType::ClimbRight, "climbing_reach_out");
  correct(NotBentWhileGoingIn, GuidelineType::ClimbRight, "climbing_pull_in");
  correct(NoSteadyAnchorDuringHorizontal, GuidelineType::ClimbRight, "climbing_hold_still");
  correct(DiagonalMovement, GuidelineType::Climb, "climbing_one_direction");
}

/// For a player who does not start, or who is stuck beneath an overhang.
void AddHints(Script& play, PlayerRef climber) {
  // The conditions hold their own copy of `climber`, since they are checked long after this
  // function has returned.
  const auto waitsAtFoot = [climber] {
    const auto& ground = climber->playerGroundBehaviour;
    return ground.canClimb && !ground.climbController.IsClimbing();
  };
  // Looks from 1.4 to 2 above the hero's position for something solid. A player who already pulls
  // sideways is finding the way round and does not count as stuck.
  const auto isStuck = [climber] {
    const Vector3 overHead = climber->Object().Position() + Vector3::Up() * 1.4f;
    return Physics::Raycast(overHead, Vector3::Up(), 0.6f, Triggers::Ignore) &&
           std::abs(input::MotionInput::GetVectorValue(input::MotionInputDeclaration::Climb).x) < kSidewaysDeadZone;
  };
  play.CorrectWhen(waitsAtFoot, GuidelineType::Climb, "climbing/pull").timeToShow = 8;
  play.CorrectWhen(isStuck, GuidelineType::ClimbRight, "climbing/go_round").timeToShow = 4;
}

// Stacks the pitches from the lowest up, each starting where the last one ended. With a top at (0,
// 24, 2) the next foot is at (0, 24, 6), which leaves a ledge 4 deep to walk over. The plan needs
// at least one pitch, because the caller reads the last one.
std::vector<Pitch> AddCliff(SceneObject& world, const ClimbingLevel& plan) {
  std::vector<Pitch> pitches;
  Vector3 foot;
  for (const PitchMap& map : plan.pitches) {
    // At a climb speed of 2, Pace is 0.5 and a bomb speed of 1.2 becomes 0.6, so slower climbers
    // meet slower bombs.
    pitches.push_back(AddPitch(world, plan.look.palette, map, foot, plan.bombSpeed * Pace()));
    foot = pitches.back().top->Position() + Vector3::Forward() * kLedgeDepth;
  }
  return pitches;
}

// Walks the hero to the wall and stops where climbing becomes possible. The player cannot do this,
// because SetUpPlayer disables movement.
void KeepAtWall(Script& script) {
  auto& walk = script.With<MovePlayerForwardIfNeeded>();
  walk.stopOnCanClimb = true;
  walk.speed = kWalkingSpeed;
}

void ScriptAscent(LevelBuilder& level, const ClimbingLevel& plan, const std::vector<Pitch>& pitches) {
  // The totals come before the rows are spawned, and both before play. The list of spawners is
  // still empty when that step is added; the loop below fills it.
  auto& totals = level.Intro().Then<PublishCollectionLevelMaxScore>();
  totals.reachDestinationScore = kSummitScore;
  totals.publishCollectableAmount = !HasBombs(plan);  // A bomb must not hide behind the counters.
  auto& spawn = level.Intro().Then<SpawnAllRows>();
  // Works on a copy, because the plan is const and its goal may lack a progress measure.
  LevelGoal goal = plan.goal;
  if (!goal.progress) {
    goal.progress = [climber = Ref(level.Player().Object())] {
      const Vector3 at = climber->Position() * 2;
      // Packs both coordinates, in half metres, into one number, so that a move in either
      // direction changes it. At x = 1.2 and y = 7.3 it is 2 * 10,000 + 15 = 20,015.
      return RoundToInt(at.x) * 10'000 + RoundToInt(at.y);
    };
  }
  level.StateGoal(goal);

  Script& play = level.Play();
  for (int i = 0; i < std::ssize(pitches); ++i) {
    spawn.spawners.push_back(pitches[i].spawner);
    // The first pitch is explained in the intro, before play starts. Later briefs come in the
    // middle of play, after the rest on the ledge and before that pitch's spawner is activated.
    if (plan.brief) plan.brief(i == 0 ? level.Intro() : play, i);
    play.Then<ActivateSpawnerIfClimbingRequirement>().spawner = pitches[i].spawner;
    KeepAtWall(play);

    auto& top = play.Then<ReachHeightRequirement>();
    top.target = level.Player().Object();
    top.height = pitches[i].top;
    top.buffer = 0.1f;
    // Makes the player start the next pitch with full stamina. The last pitch has no such rest, so
    // the outro follows as soon as the summit is reached.
    if (i + 1 < std::ssize(pitches)) play.Then<CatchBreath>().player = level.Player();
  }
}

/// The great crystal, and the party beneath it.
void AddSummit(LevelBuilder& level, const Palette& palette, SceneObject& edge) {
  SceneObject& crystal = AddProp(edge, Prop::Crystals, palette, {-1, 0, 5.5f}, 4, 1);
  AddHalo(crystal.AddChild("Heart", {0, 0.8f, -0.4f}), palette.crystal.WithAlpha(0.2f), 2.5f);
  // Hangs on the player, so the confetti goes off around the hero wherever the climb ended. It
  // stays inactive until the outro switches it on.
  SceneObject& party = level.Player().Object().AddChild("Party");
  party.SetActive(false);
  for (const float x : {-2.0f, 2.0f}) world::PlaceUnder(party, Confetti(x < 0 ? "game/win" : ""), {x, 0.5f, 1});

  Script& outro = level.Outro();
  outro.Then<AddPointsToPlayer>().amount = kSummitScore;
  outro.With<ControlPlayerCameraSwitch>();
  outro.With<SetVirtualCameraPriority>().cameraName = kSummitCamera;
  // Gives the summit camera a moment to take over before the confetti and the cheer begin.
  outro.Wait(1);
  auto& celebrate = outro.Then<ToggleObject>();
  celebrate.target = party;
  celebrate.on = true;
  outro.With<CrossFadeAnimationRequirement>().parameterName = "Cheer";
  outro.Say("climbing/summit");
}

}  // namespace

void BuildClimbingLevel(SceneObject& root, const ClimbingLevel& plan) {
  using enum player::AvailableEvent;
  const bool hasBombs = HasBombs(plan);
  LevelOptions options{
      .sky = plan.look.sky,
      .startPosition = {0, 0.15f, -3.5f},
      .framing = plan.mode == Mode::UpOnly ? Framing::UpperBody : Framing::ArmsWide,
      .ui = {.health = hasBombs, .stamina = true, .eventLog = true, .announcedSettings = {ClimbingRestMode}}};
  // The shield setting matters only where bombs can hurt, so it is announced only then.
  if (hasBombs) options.ui.announcedSettings.push_back(ShieldMode);

  LevelBuilder level(root, options);
  // Has to be in place before the intro spawns the rows, because the gatherer takes note of the
  // bombs only once.
  level.AddGatherer<games::MetricsGathererClimbing>().gameType = plan.type;
  // Below the hero's hands, where it hides no bomb.
  level.Hud().staminaBar->Object().Get<RectTransform>().Pin(Alignment::Center, {230, -400});
  SetUpPlayer(level, plan);
  level.Rules().Throughout<FailOnPlayerHealth>();
  level.Rules().Throughout<FailLevelOnRestartLevelTag>().failKey = "climbing_game_over";
  AddCorrections(level.Play(), plan.mode);
  AddHints(level.Play(), level.Player());

  // The canyon, the music, the script and the summit all read these pitches, so the cliff must be
  // built before them.
  const std::vector<Pitch> pitches = AddCliff(level.World(), plan);
  AddCanyon(level.World(), plan.look.palette, pitches.back().top->Position());
  LightCanyon(level.Atmosphere(), plan.look);

  auto& music = level.AddMusic({"climbing_ascent", "climbing_heights"});
  auto& crescendo = level.Play().Throughout<ChangeBackgroundTrackOnPlayerHeight>();
  crescendo.pawn = level.Player().Object();
  // With three pitches this is index 1, the top of the second. With one or two it is the last
  // pitch, so the target is the summit itself.
  crescendo.targetHeight = pitches[pitches.size() / 2].top;
  crescendo.musicPlayer = music;

  ScriptAscent(level, plan, pitches);
  AddSummit(level, plan.look.palette, *pitches.back().top);
}

}  // namespace orvessa::content
