/*
 * Turns a SideJumpPlan into a playable run. SideJumpColumns reads the two strings into columns of
 * numbered pieces, SideJumpKit supplies the prefabs behind those numbers, and the course creator
 * joins the two. BuildSideJumpLevel does this first, because the water rescue, the score and the
 * collectable rule all work from the finished course. The pieces are modelled along z, and the
 * course as a whole is turned by 90 degrees so that the run goes along world x.
 */
#include "content/games/side_jump/side_jump_level.h"

#include <fmt/format.h>

#include <stdexcept>

#include "catalog/parameters/experience_configuration_controller.h"
#include "content/audio/sound_effects.h"
#include "content/games/hover_boots/sea.h"
#include "content/guidelines/goal_pictures.h"
#include "content/props/landmarks.h"
#include "content/props/pickups.h"
#include "games/gatherers/side_jump/side_jump_cards.h"
#include "input/guidelines/guideline_type.h"
#include "platform/audio/sound_feedback.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/meshes/mesh_builder.h"
#include "platform/render/meshes/shapes.h"
#include "player/modes/side_scroll_behaviour.h"
#include "requirements/collecting/max_score.h"
#include "requirements/modes/finger_games.h"
#include "requirements/modifiers/world_rules.h"
#include "requirements/player/player_control.h"
#include "requirements/waits/level_conditions.h"
#include "world/builders/side_scroller/side_scroller_course_creator.h"
#include "world/builders/side_scroller/side_scroller_platform.h"
#include "world/objects/hazards/negative_effect_volumes.h"
#include "world/objects/obstacles/jumpable.h"

namespace orvessa::content {
namespace {

using input::GuidelineType;
using world::GroundTypeOption;

// The column length enters the ground blocks, the grid, the start position, the water's length and
// the progress count, so a change here moves them all together.
constexpr float kColumn = 5, kLedgeHeight = 2.5f;
// The order must stay that of `platforms` in SideJumpKit, since columns name their pieces by
// number.
enum Piece : int { Ground, Ledge };
// Likewise bound to the order of `configurations` in SideJumpKit; a new entry belongs at the same
// place in both.
enum Decoration : int { HighCrystal, LedgeCrystal, BombSet, BouncePad, FinishSet };

/// A block of rock with grass on top, its top at the origin, `length` along the course (its z).
MeshPtr BlockMesh(float length, float depth, float height, std::string_view key) {
  // The key holds no measurements, so blocks of different sizes need different keys to get meshes
  // of their own.
  return SharedMesh(fmt::format("sidejump/{}", key), [=] {
    MeshBuilder block = shapes::RoundedBox({depth, height, length}, 0.15f)
                            .PaintByHeight(Color::Hex(0x6B4F8C), Color::Hex(0x9A7BC0))
                            .Move({0, -height / 2, 0});
    // The turf is 0.3 thick and centred 0.1 below the origin, so it reaches from -0.25 to 0.05: it
    // stands 5 cm proud of the collider's top and hangs over the rock's sides.
    block.Add(
        shapes::RoundedBox({depth + 0.1f, 0.3f, length + 0.05f}, 0.1f).Paint(Color::Hex(0x7BD75A)).Move({0, -0.1f, 0}));
    return block;
  });
}

// Mesh and collider are both lowered by half the height, which puts the walking surface at y = 0
// whatever the thickness. The type given here later decides whether the block can serve as a
// landing for the rescue.
void AddBlock(SceneObject& root, float length, float depth, float height, GroundTypeOption type, std::string_view key) {
  AddMeshChild(root, "Rock", BlockMesh(length, depth, height, key));
  root.Add<BoxCollider>({.size = {depth, height, length}, .center = {0, -height / 2, 0}});
  root.Add<world::SideScrollerPlatform>().type = type;
}

void BuildGround(SceneObject& root) {
  root.name = "Ground";
  // The extra 2 cm makes neighbouring blocks overlap, so that no seam shows between columns.
  AddBlock(root, kColumn + 0.02f, 4, 3, GroundTypeOption::Ground, "ground");
}

void BuildLedge(SceneObject& root) {
  root.name = "Ledge";
  // At 3.2 m in a column of 5 m, ledges in a row leave 1.8 m of air between them.
  AddBlock(root, 3.2f, 2.4f, 0.6f, GroundTypeOption::Platform, "ledge");
}

void BuildBouncePad(SceneObject& root) {
  root.name = "BouncePad";
  AddMeshChild(root, "Pad",
               SharedMesh("sidejump/pad",
                          [] {
                            MeshBuilder pad =
                                shapes::Cylinder(0.9f, 0.35f, 14).Paint(Color::Hex(0xFF5AA5)).Move({0, 0.18f, 0});
                            pad.Add(shapes::Cylinder(1, 0.12f, 14).Paint(Color::Hex(0xFFD23F)).Move({0, 0.38f, 0}));
                            return pad;
                          }),
               {}, materials::Glossy());
  // A trigger, so the hero passes into it instead of being stopped; it spans 0.2 to 0.8 above the
  // ground, reaching over the pad's visible top.
  root.Add<BoxCollider>({.size = {2, 0.6f, 1.8f}, .center = {0, 0.5f, 0}, .isTrigger = true});
  auto& pad = root.Add<world::JumpableObject>();
  // Compare the hero's own jumpPower of 6 in TunedRun.
  pad.jumpHitHandler.jumpPower = 10;
  pad.jumpHitHandler.movementPauseTime = 0.2f;
  pad.jumpHitHandler.yDelta = 0.2f;
}

/// The finish gate faces the camera across the course; the line that ends the run is its middle, so that the hero
/// stops under the banner and not inside the first post.
void BuildFinish(SceneObject& root) {
  FinishGate(4)(root);
  if (const auto line = root.Find<BoxCollider>()) {
    const Vector3 size = line->Size();
    // The kit turns the gate by 90 degrees on top of the course's 90, so its local x lies along
    // the run. Only that side is narrowed; height and depth keep catching the hero.
    line->SetSize({0.6f, size.y, size.z});
  }
}

}  // namespace

// Built on the first call and then shared, read-only, by each level that asks for it.
std::shared_ptr<const world::SideScrollerConfiguration> SideJumpKit() {
  static const auto kit = [] {
    auto made = std::make_shared<world::SideScrollerConfiguration>();
    // The sizes are given as depth, height, length and must agree with what BuildGround and
    // BuildLedge make.
    made->platforms = {{"Ground", BuildGround, {4, 3, kColumn}}, {"Ledge", BuildLedge, {2.4f, 0.6f, 3.2f}}};
    // Positions count from the top of the piece that carries them: the ledge's crystal hangs 1 m
    // over the ledge, thus 3.5 m over the ground, against 2.6 m for the high one.
    made->configurations = {{"HighCrystal", {{.prefab = Star(10), .position = {0, 2.6f, 0}}}},
                            {"LedgeCrystal", {{.prefab = Star(10), .position = {0, 1, 0}}}},
                            {"Bomb", {{.prefab = Bomb(0, 10), .position = {0, 0.55f, 0}}}},
                            {"BouncePad", {{.prefab = BuildBouncePad}}},
                            {"Finish", {{.prefab = BuildFinish, .rotation = {0, 90, 0}}}}};
    return made;
  }();
  return kit;
}

// The ground string sets the number of columns. A shorter `above` counts as blank from its end on,
// and a longer one is ignored past the last ground cell. For example, ground "=_" with above " *"
// gives a bare block, then a gap with a crystal ledge over it.
std::vector<world::SideScrollerCourseCreator::Column> SideJumpColumns(const SideJumpPlan& plan) {
  std::vector<world::SideScrollerCourseCreator::Column> columns;
  for (size_t i = 0; i < plan.ground.size(); ++i) {
    world::SideScrollerCourseCreator::Entry floor;
    switch (plan.ground[i]) {
      case '=':
        floor = {Ground};
        break;
      case '_':
        // The entry stays empty, which leaves the gap; a ledge may still stand above it.
        break;
      case 'b':
        floor = {Ground, BombSet};
        break;
      case 't':
        floor = {Ground, BouncePad};
        break;
      case '*':
        floor = {Ground, HighCrystal};
        break;
      case 'F':
        floor = {Ground, FinishSet};
        break;
      default:
        // A mistyped character stops the build here instead of quietly becoming a gap.
        throw std::invalid_argument(std::string("A course has no ground '") + plan.ground[i] + "'");
    }
    world::SideScrollerCourseCreator::Entry ledge;
    const char up = i < plan.above.size() ? plan.above[i] : ' ';
    if (up == '-') ledge = {Ledge};
    if (up == '*') ledge = {Ledge, LedgeCrystal};
    if (up != ' ' && up != '-' && up != '*')
      throw std::invalid_argument(std::string("A course has no ledge '") + up + "'");
    // Floor 0 is the ground and floor 1 the ledge, one cell height of 2.5 m higher, so the order
    // matters.
    columns.push_back({.floors = {floor, ledge}});
  }
  return columns;
}

namespace {

void AddEffects(player::PlayerCharacterController& player) {
  auto& container = player.Object().AddChild("SideScrollEffects").Add<player::SideScrollVisualsContainer>();
  // Each sound gets a child and a feedback player of its own, so the slots below can be triggered
  // independently.
  const auto sound = [&](const char* name, const char* clip, float volume = 0.8f) {
    auto& feedback = container.Object().AddChild(name).Add<FeedbackPlayer>();
    feedback.Add(SoundFeedback(Sfx(clip), volume));
    return Ref(feedback);
  };
  auto& effects = container.effectsManager;
  effects.container = container.Object();
  effects.jumpFeedback = sound("Jump", "game/jump");
  effects.doubleJumpFeedback = sound("DoubleJump", "game/flap");
  effects.landOnGroundFeedback = sound("LandOnGround", "game/land", 0.5f);
  effects.landOnPlatformFeedback = sound("LandOnPlatform", "game/step");
  effects.landFromDiveFeedback = sound("LandFromDive", "game/crumble");
  effects.diveFeedback = sound("Dive", "game/whoosh");
  effects.hitByEnemyFeedback = sound("Hit", "game/hit");
  effects.bounceFeedback = sound("Bounce", "game/power_up");
  player.sideScrollBehaviour.visualsManager = container;
}

player::PlayerSideScrollController TunedRun() {
  player::PlayerSideScrollController run;
  run.movementPower = 4.5f;
  run.jumpPower = 6;
  run.gravityPower = 9;
  return run;
}

}  // namespace

void TeachPinch(Script& intro, bool leftHand, const char* finger) {
  // Compared as text, since comparing the pointers would not compare the names. Any finger but
  // "Index" gets the middle-finger card, though the input and voice names still carry the word
  // passed in: the left hand with "Middle" yields "PinchLeftMiddle" and "sidejump/pinch_Middle".
  const bool index = std::string_view(finger) == "Index";
  intro.Teach(index ? GuidelineType::PinchIndex : GuidelineType::PinchMiddle,
              std::string("Pinch") + (leftHand ? "Left" : "Right") + finger, std::string("sidejump/pinch_") + finger);
}

void BuildSideJumpLevel(SceneObject& root, const SideJumpPlan& plan) {
  LevelBuilder level(
      root, {.sky = plan.sky,
             .startPosition = {kColumn * 0.2f, 0, 0},
             .startHeading = 90,
             .framing = Framing::Hand,
             .engineController = BuildFingerPinchController,
             // The course comes in from the right, and lies behind the player on the left.
             .ui = {.announcedSettings = {player::AvailableEvent::UseLeftHand, player::AvailableEvent::UseRightHand},
                    .cameraPicture = CameraPicturePlace::UnderTopLeft}});
  const bool leftHand = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  level.SetView(player::SideScrollBehaviour::kCamera, {{13, 3.2f, 4}, {0, 1.8f, 4}, 48});
  level.AddMusic({kRidgeMusic}, kRidgeFinale);
  AddEffects(level.Player());

  // The turn takes the course's local z, along which the blocks are built, to world x, the
  // direction the hero faces at heading 90.
  SceneObject& course = level.World().AddChild("Course").SetEulerAngles({0, 90, 0});
  auto& creator = course.Add<world::SideScrollerCourseCreator>();
  creator.configuration = SideJumpKit();
  creator.cellSize = {kColumn, kLedgeHeight};
  creator.columns = SideJumpColumns(plan);
  creator.GenerateCourse();

  const float length = kColumn * static_cast<float>(plan.ground.size());
  SceneObject& sea = AddGlowingSea(level.World(), level.Player().Object(), Color::Hex(0x3A7BD5), Color::Hex(0xC7F0FF));
  sea.SetPosition({0, -1.6f, 0});
  // The sea is kept for its looks only; the Water box below takes over contact with the hero.
  // Inactive colliders are included, so none can come back later.
  for (const auto& bed : sea.FindAllInChildren<Collider>(Inactive::Include)) bed->Destroy();
  // The box is 2 high and centred at -2.6, so its top meets the sea's surface at -1.6. It runs 20
  // m past both ends: a course of 22 columns is 110 m long, and its water reaches from -20 to 130.
  SceneObject& water = level.World().AddChild("Water", {length / 2, -2.6f, 0});
  water.Add<BoxCollider>({.size = {length + 40, 2, 30}, .isTrigger = true});
  auto& effect = water.Add<world::WaterVolumeEffect>();
  effect.isEnabled = true;
  effect.targetDepth = -0.5f;
  auto& rescue = water.Add<world::CarryOutOfWater>();
  // Needs the generated platforms. Ledges are left out, so the hero is set down on ground blocks
  // only.
  for (const Ref<SceneObject>& platform : creator.platforms) {
    if (platform->Find<world::SideScrollerPlatform>()->type == GroundTypeOption::Ground)
      rescue.landings.push_back(platform);
  }

  level.AddGatherer<games::MetricsGathererSideJump>();
  level.Rules().Throughout<requirements::SetSideScrollModifier>().sideScrollController = TunedRun();
  auto& near = level.Rules().Throughout<requirements::NearCollectableEventLevelModifier>();
  near.radius = 3;
  near.container = course;

  LevelGoal goal = plan.goal;
  if (!goal.picture) goal.picture = goal_pictures::Rings();
  // Progress is counted in columns: x = 52 gives 10.4, rounded to 10. The player is captured by
  // value as a Ref, because the function is called after this one has returned.
  goal.progress = [player = Ref(level.Player())] { return RoundToInt(player->Object().Position().x / kColumn); };
  level.StateGoal(goal);
  // Holds the hero in place for the whole intro, while turning and wings stay free.
  auto& hold = level.Intro().Throughout<requirements::DisablePlayerMovement>();
  hold.disableTurn = hold.disableWings = false;
  level.Intro().Then<requirements::AddMaxScoreFromCollectableContainer>().container = course;
  if (plan.teach) plan.teach(level.Intro(), leftHand);

  level.Play().Correct<games::FeedbackSideJumpOpenWide>(GuidelineType::PinchIndex, "sidejump/open_wide");
  level.Play().Correct<games::PinchFingerSlowly>(GuidelineType::PinchIndex, "sidejump/slowly");
  level.Play().Then<requirements::WaitForEvent>();
  level.Play().Saying("sidejump/go");
}

}  // namespace orvessa::content
