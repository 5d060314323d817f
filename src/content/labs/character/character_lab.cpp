/*
 * Builds a scene in which the player's movements drive a character along a short course. The
 * motion input feeds the motion controller on the character's body; each frame CharacterLook
 * copies the controller's action and speed into the animator, whose state machine picks the
 * figure's pose. CoursePrompt runs beside this as one routine that names a station, waits until
 * the course's objects or the character show it as done, then names the next. BuildLab joins the
 * parts and has to fill in the prompt's fields before the first frame, since the routine reads
 * them without a check.
 */
#include "content/labs/character/character_lab.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "content/guidelines/coach_figure.h"
#include "content/guidelines/demonstrations.h"
#include "content/hud/tuning_panel.h"
#include "content/input/engine_controllers.h"
#include "content/input/motion_inputs.h"
#include "content/kit/kit.h"
#include "content/labs/character/course.h"
#include "engine/tavrin_engine_initializer.h"
#include "input/character/simple_motion_controller.h"
#include "input/transforms/set_position_with_input.h"
#include "level/physics/layer_mask_util.h"
#include "platform/animation/animator/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/cameras/camera_brain.h"
#include "platform/render/cameras/virtual_camera.h"
#include "platform/render/lighting/environment.h"
#include "platform/render/meshes/shapes.h"
#include "platform/scene/scene_loader.h"
#include "util/scene/disable_screen_sleep.h"

namespace orvessa::content {
namespace {

using Character = input::SimpleMotionController;

/// Shows on the figure what the character is doing.
class CharacterLook final : public Component {
 public:
  Ref<Character> character;
  Ref<Animator> animator;

 private:
  void OnFrame() override {
    using enum Character::ActionState;
    // The three flags compare the same state, so at most one is true in a frame. In the other
    // states all are false and the speed alone decides between walking and standing.
    animator->SetBool("Climbing", character->GetActionState() == Climbing);
    animator->SetBool("Carrying", character->GetActionState() == PickingUp);
    animator->SetBool("Interacting", character->GetActionState() == Interacting);
    animator->SetFloat("Speed", character->movementController.GetCurrentSpeed());
  }
};

/// Asks for each station of the course in turn.
class CoursePrompt final : public Component {
 public:
  // Holds references to the live objects of the course, so the steps below poll their present
  // state.
  CharacterCourse course;
  Ref<Character> character;
  Ref<Text> label;

 private:
  // Starts here and not when the component is added, because BuildLab sets the course, the
  // character and the label only after adding it.
  void OnFirstFrame() override { StartRoutine(Guide()); }

  // The predicate is taken by value and moved on, so it outlives the call that made it while the
  // routine is suspended. The key is a bare pointer and has to stay valid as long; the callers
  // pass literals.
  Routine Ask(const char* key, std::function<bool()> isDone) {
    catalog::LocalizedTMPExtension::LocalizeTMP(label, key);
    co_await Until(std::move(isDone));
  }

  // The steps test states, not events: a door that already stands open when its turn comes counts
  // as done.
  Routine Guide() {
    using Crate = input::PhysicsPickableObject::State;
    // The step ends when the reference to the star no longer holds an object.
    co_await Ask("character_lab_star", [this] { return !course.star; });
    co_await Ask("character_lab_door",
                 [this] { return course.door->GetState() == input::InteractableDoor::State::Opened; });
    // The body's origin rests 0.1 above what the character stands on, so on top of the wall it is
    // at kWallHeight + 0.1 and passes, while on the ground it is far below.
    co_await Ask("character_lab_wall",
                 [this] { return character->Object().Position().y > CharacterCourse::kWallHeight; });
    co_await Ask("character_lab_lift", [this] { return course.crate->GetState() == Crate::PickedUp; });
    // None counts as a throw only because the step before has seen the crate PickedUp. Where the
    // crate lands is not tested.
    co_await Ask("character_lab_throw", [this] { return course.crate->GetState() == Crate::None; });
    co_await Ask("character_lab_beacon", [this] { return course.beacon->didInteract; });
    catalog::LocalizedTMPExtension::LocalizeTMP(label, "character_lab_done");
  }
};

// The state names are repeated in the transitions, and the parameter names in CharacterLook, as
// plain strings; a rename has to be made in both places.
AnimatorController CharacterMotions() {
  using coach::Stance;
  const auto holding = [](coach::Arm arm) { return AnimationClip::Still(Stance{arm, arm}); };
  const auto stride =
      FigurePose(Stance{.left = {.elevation = 28, .azimuth = 70}, .step = 1}).Move("Hips", {0, 0, 0.25f});
  AnimatorController motions;
  motions.AddState("Idle", AnimationClip::Still(Stance{}));
  // The mirrored stride sits at 0.45, half of the 0.9 loop, so the left and the right step take
  // equally long.
  motions.AddState("Walk", AnimationClip::Loop(0.9f).Key(0, stride).Key(0.45f, stride.Mirrored()));
  motions.AddState("Climb", coach::ClimbUp());
  motions.AddState("Carry", holding({.elevation = 168, .twist = 0}));
  motions.AddState("Interact", holding({.elevation = 88, .azimuth = 88}));
  // The speed is set whatever the action is, so a flag and a speed condition can hold in the same
  // frame; the flags are listed first.
  motions.FromAny("Climb", {When::True("Climbing")});
  motions.FromAny("Carry", {When::True("Carrying")});
  motions.FromAny("Interact", {When::True("Interacting")});
  motions.FromAny("Walk", {When::Above("Speed", 0.12f)});
  motions.FromAny("Idle", {When::Below("Speed", 0.12f)});
  return motions;
}

/// Two fireflies that follow the directions of the player's forearms.
void AddFireflies(SceneObject& character) {
  const MeshPtr look = shapes::Sphere(0.05f).Paint(Theme::kStar).Build();
  // The first entry spells out std::pair so that the second, a bare pair of braces, gets its type.
  // The side is the sign of x: -0.6 for the left perch, 0.6 for the right.
  for (const auto& [key, side] : {std::pair{input::MotionInputDeclaration::LeftForeArmDirection, -1.0f},
                                  {input::MotionInputDeclaration::RightForeArmDirection, 1.0f}}) {
    SceneObject& perch = character.AddChild("Perch", {0.6f * side, 1.3f, 0});
    AddMeshChild(perch, "Firefly", look, {}, materials::Glowing())
        .Object()
        .Add<input::SetPositionWithInputDirection>()
        .inputName = key;
  }
}

/// A small moon that goes where the player's right hand is.
void AddMoon(SceneObject& character) {
  const MeshPtr look = shapes::Sphere(0.09f).Paint(Theme::kPrimary).Build();
  SceneObject& orbit = character.AddChild("Orbit", {0.7f, 1.9f, 0});
  auto& follower =
      AddMeshChild(orbit, "Moon", look, {}, materials::Glowing()).Object().Add<input::SetPositionWithInputDelta>();
  follower.inputName = input::MotionInputDeclaration::SteerSpaceShip;
}

// Everything else hangs under the body, so the figure, the fireflies and the moon travel with it.
Character& AddCharacter(SceneObject& parent) {
  SceneObject& body = parent.AddChild("Character", {0, 0.1f, 0});
  body.SetLayer(level::LayerMaskUtil::GetLayer(level::GameplayLayers::PlayerCharacter));
  // With no gravity and with position and rotation frozen, the simulation does not move the body;
  // its motion has to come from the controller.
  body.Add<Rigidbody>({.useGravity = false, .freezePosition = true, .freezeRotation = true});
  body.Add<CapsuleCollider>({.radius = 0.25f, .height = 1.5f, .center = {0, 0.85f, 0}});
  auto& character = body.Add<Character>();
  character.movementController.accelerationSpeed = 3;
  // Slowing down is set to twice the rate of speeding up, 6 against 3.
  character.movementController.decelerationSpeed = 6;
  character.movementController.turnSpeed = 1.2f;

  // The character rests a tenth of a metre above the ground, and the coach faces backward.
  SceneObject& figure = body.AddChild("Figure", {0, -0.1f, 0}).SetLocalEulerAngles({0, 180, 0});
  AddCoach(figure);
  // Has to follow AddCoach, which makes the parts. Hidden parts are included so that they cast
  // shadows too once shown; the fireflies and the moon lie outside the figure and are not touched.
  for (const auto& part : figure.FindAllInChildren<Renderer>(Inactive::Include)) part->castsShadows = true;
  auto& look = body.Add<CharacterLook>();
  look.character = character;
  look.animator = figure.Add<Animator>().SetController(CharacterMotions());
  AddFireflies(body);
  AddMoon(body);
  return character;
}

void BuildLab(SceneObject& lab) {
  lab.Add<engine::TavrinEngineInitializer>();
  lab.Add<util::DisableScreenSleep>();
  BuildBodyController(lab.AddChild("Engine"));
  AddMotionInput(lab);
  AddSkyAndSun(lab, Sky::Day());

  auto& prompt = lab.Add<CoursePrompt>();
  prompt.course = AddCharacterCourse(lab);
  prompt.character = AddCharacter(lab);
  // Needs prompt.character, so it comes after AddCharacter.
  AddCharacterTuning(lab, *prompt.character);
  SceneObject& banner = AddCard(MakeCanvas(lab.AddChild("Canvas")));
  FixSize(banner, 960, 0);
  Float(banner, Alignment::Top, {0, -Theme::kMargin});
  prompt.label = AddLabel(banner, "", Theme::kTitle.Centered());

  AddMainCamera(lab);
  auto& chase = lab.AddChild("Chase").Add<VirtualCamera>();
  // The offsets put the camera behind and above: with the character at its start, (0, 0.1, 0), it
  // sits at (1.2, 3.9, -5) and looks at (0, 1.7, 1), along the course.
  chase.follow = chase.lookAt = prompt.character->Object();
  chase.followOffset = {1.2f, 3.8f, -5};
  chase.lookOffset = {0, 1.6f, 1};
}

}  // namespace

void BuildCharacterLab(SceneObject& root) { BuildLab(root.AddChild("CharacterLab")); }

void RegisterCharacterLab() { SceneLoader::Register("Scenes/CharacterLab", BuildCharacterLab); }

}  // namespace orvessa::content
