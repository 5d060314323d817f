/*
 * Turns a table of movements into the entries that the guidelines controller shows, each with a
 * name, a type and a builder for its scene. `GuidelineCards` wraps every row in a closure, and
 * `BuildCard` runs later to set up the model, the arrows, the text keys and the animator. The
 * row's stage decides between the whole coach and a close-up of the hand. The clips move some
 * joints by name, so the names of the scene objects tie the models to the motions.
 */
#include "content/guidelines/guideline_cards.h"

#include "content/guidelines/coach_figure.h"
#include "content/guidelines/demonstrations.h"
#include "content/kit/theme.h"
#include "input/guidelines/experience_guideline.h"
#include "platform/animation/animator/animator.h"
#include "platform/core/enum_names.h"
#include "platform/render/meshes/shapes.h"

namespace orvessa::content {
namespace {

using enum input::GuidelineType;
using namespace coach;

// The first three show the whole coach and the last two the hand alone. `Bike` keeps the podium
// and adds a handlebar; `Board` replaces the podium.
enum class Stage { Floor, Board, Bike, Hand, HandAndDots };

/// Lies in the picture's plane; 0 degrees points right and 90 up.
struct Arrow {
  Vector2 at;
  float degrees;
};

// The rows in `Cards` fill these fields by position, so a new field belongs at the end with a
// default, or every row has to change.
struct Card {
  input::GuidelineType type;
  // A view without ownership: it must point to a string literal, as the card is copied into a
  // builder that runs later. The same goes for `markedFingers`.
  std::string_view textKey;
  // A plain function pointer, so a lambda in the table can only be used without captures. It is
  // called when the card is built.
  AnimationClip (*motion)();
  Stage stage = Stage::Floor;
  float turn = 0;  ///< Degrees by which the model is turned to the right, to show a movement toward the viewer.
  std::vector<Arrow> arrows = {};
  // Read for the hand stages only; a row with a body stage gains nothing from it.
  std::vector<std::string_view> markedFingers = {};
};

// Mirrors the arrow about the vertical axis: {0.78, 1.62} at -20 degrees gets a partner at {-0.78,
// 1.62} and 200 degrees, pointing left and equally far down. An arrow at 90 degrees points up on
// both sides.
std::vector<Arrow> AtBothSides(Vector2 right, float degrees) {
  return {{right, degrees}, {{-right.x, right.y}, 180 - degrees}};
}

std::vector<Card> Cards() {
  const auto sideways = AtBothSides({0.78f, 1.62f}, -20);
  const auto up = AtBothSides({0.72f, 1.62f}, 90), down = AtBothSides({0.85f, 0.62f}, -90);
  // 168 is -12 + 180, so the arrow for stepping back points exactly opposite to the one for
  // stepping ahead.
  const std::vector<Arrow> ahead{{{0.82f, 0.32f}, -12}}, back{{{-0.8f, 0.36f}, 168}};
  return {
      {Interact, "interact", ReachForward, Stage::Floor, 50, {{{0.62f, 0.86f}, -5}}},
      {Climb, "climb", ClimbUp, Stage::Floor, 0, up},
      {input::GuidelineType::ClimbRight, "climb_right", coach::ClimbRight, Stage::Floor, 0, {{{0.72f, 0.8f}, 0}}},
      {MoveForward, "move_forward", [] { return Step(1); }, Stage::Floor, 62, ahead},
      {MoveForwardSingleLeg, "single_leg", [] { return Step(1); }, Stage::Board, 62, ahead},
      {MoveBackward, "move_backward", [] { return Step(-1); }, Stage::Floor, 62, back},
      {HoverIncorrectStanceFeedback, "hover_stance", [] { return Step(1); }, Stage::Board, 62},
      {HoverStopMoving, "hover_stop", StepTogether, Stage::Board, 62},
      {RightLeftRotation, "turn", [] { return Lean({.step = 0.8f}); }, Stage::Floor, 14, sideways},
      {RightLeftRotationWhenStanding, "turn_standing", [] { return Lean(); }, Stage::Floor, 0, sideways},
      {RightLeftRotationTorsoOnly, "turn_torso", LeanHandsOnHips, Stage::Floor, 0, sideways},
      {Guidance, "guidance", Wave},
      {LowFPS, "low_fps", Shrug},
      {Gliding, "glide", SpreadArms, Stage::Floor, 0, AtBothSides({0.85f, 0.62f}, 70)},
      {GlidingFlap, "glide_flap", Flap, Stage::Floor, 0, down},
      {GlidingLanding, "glide_land", LowerArms, Stage::Floor, 0, down},
      {GlidingDrop, "glide_drop", DipArms, Stage::Floor, 0, down},
      {GlidingTurn, "glide_turn", Bank, Stage::Floor, 0, AtBothSides({0.62f, 1.86f}, -15)},
      {GlidingFeedbackExcessiveBending, "glide_upright", StraightenUp, Stage::Floor, 0, {{{0, 1.88f}, 90}}},
      {GlidingFeedbackKeepArmsStretched, "glide_stretch", StretchArms, Stage::Floor, 0, AtBothSides({0.8f, 1.55f}, 0)},
      {ShakeIt, "shake", Shake, Stage::Floor, 15},
      {WaveRightHand, "wave", Wave},
      {MidlineCrossing, "midline", ReachAcross, Stage::Floor, 0, {{{-0.62f, 1.55f}, 180}}},
      {SpaceshipLaunch, "ship_launch", RaiseHands, Stage::Floor, 0, up},
      {SpaceshipUpperBodyRotation, "ship_still_trunk", ReachAcross, Stage::Floor, 0, {{{-0.62f, 1.55f}, 180}}},
      {HoverbikeDrive, "bike_drive", Drive, Stage::Bike, 45},
      {HoverbikeTurn, "bike_turn", Steer, Stage::Bike, 0, AtBothSides({0.85f, 1.05f}, 0)},
      {PinchIndex,
       "pinch_index",
       [] { return Repeat(Pinching(Finger::Index)); },
       Stage::Hand,
       75,
       {},
       {"Thumb", "Index"}},
      {PinchMiddle,
       "pinch_middle",
       [] { return Repeat(Pinching(Finger::Middle)); },
       Stage::Hand,
       65,
       {},
       {"Thumb", "Middle"}},
      {PressIndex, "press_index", [] { return Repeat(Pressing(Finger::Index)); }, Stage::Hand, 22, {}, {"Index"}},
      {PressMiddle, "press_middle", [] { return Repeat(Pressing(Finger::Middle)); }, Stage::Hand, 22, {}, {"Middle"}},
      {PressRing, "press_ring", [] { return Repeat(Pressing(Finger::Ring)); }, Stage::Hand, 22, {}, {"Ring"}},
      {PressThumb, "press_thumb", [] { return Repeat(Pressing(Finger::Thumb)); }, Stage::Hand, 0, {}, {"Thumb"}},
      {Point, "point", [] { return Repeat(Pointing()); }, Stage::Hand, 15, {}, {"Index"}},
      {LevelGoal, "goal", Wave},
      {GraphMotorPinchAndConnect,
       "pinch_connect",
       [] { return Connect(Pinching(Finger::Index)); },
       Stage::HandAndDots,
       75,
       {},
       {"Thumb", "Index"}},
      {GraphMotorFingerAndConnect,
       "point_connect",
       [] { return Connect(Pointing()); },
       Stage::HandAndDots,
       15,
       {},
       {"Index"}},
      {GraphMotorWristAndConnect, "wrist_connect", ReachForward, Stage::Floor, 50, {{{0.62f, 0.86f}, -5}}},
      {GraphMotorFollowTheLine,
       "follow_line",
       [] { return Connect(Pointing()); },
       Stage::HandAndDots,
       15,
       {},
       {"Index"}},
      {GraphMotorKeepArmStill, "keep_still", [] { return Repeat(Pointing()); }, Stage::Hand, 15, {}, {"Index"}},
  };
}

/// A prop of a card's scene, in the coach's look; every card shares its mesh.
SceneObject& AddCardProp(SceneObject& parent, const std::string& name, MeshBuilder (*build)(), Vector3 at = {}) {
  // The name is also the key of the shared mesh, so one name must always go with the same build
  // function.
  return AddCoachPart(parent, name, at, "Guideline/" + name, build);
}

// Points right, with its tail and tip equally far from the origin, so that `Arrow::degrees` turns
// it about its middle without shifting it.
MeshBuilder ArrowShape() {
  return shapes::Extrusion({{-0.16f, -0.042f},
                            {0.02f, -0.042f},
                            {0.02f, -0.11f},
                            {0.16f, 0},
                            {0.02f, 0.11f},
                            {0.02f, 0.042f},
                            {-0.16f, 0.042f}},
                           0.03f)
      .Paint(Theme::kStar)
      .Glow();
}

MeshBuilder Podium() { return shapes::Cylinder(0.66f, 0.04f, 48).Move({0, -0.02f, 0}).Paint(Color::Hex(0x7C80FF)); }

MeshBuilder Board() {
  MeshBuilder board = shapes::Sphere(1, 24).Scale({0.34f, 0.035f, 0.78f}).Paint(Theme::kStar);
  return board.Add(shapes::Torus(1, 0.05f, 36).Scale({0.33f, 0.4f, 0.77f}).Paint(Color::White()))
      .Move({0, -0.03f, -0.2f});
}

// Only one side is built and then mirrored. The knob in the middle is added after `MirrorX`, as it
// would otherwise be doubled in place.
MeshBuilder Handlebar() {
  MeshBuilder half = shapes::Capsule(0.02f, 0.36f).Rotate({0, 0, 90}).Move({0.16f, 0, 0}).Paint(Color::Hex(0xDDE2F5));
  half.Add(shapes::Capsule(0.03f, 0.12f).Rotate({0, 0, 90}).Move({0.3f, 0, 0}).Paint(Color::Hex(0xFF6B57)));
  return half.MirrorX().Add(shapes::Sphere(0.05f).Paint(Theme::kStar));
}

MeshBuilder DotsToConnect() {
  MeshBuilder half = shapes::Sphere(0.1f).Move({0.5f, 0, 0}).Paint(Theme::kStar);
  // The small dots start at half a step, 0.065, from the middle. After mirroring, the innermost
  // two are 0.13 apart, like all the others.
  half.Add(shapes::Sphere(0.022f, 8).Move({0.065f, 0, 0}).Repeat(3, {0.13f, 0, 0}));
  return half.MirrorX().Glow();
}

// `Connect` moves the joint "Reach", so the offset, turn and scale sit on "CloseUp" beneath it,
// where that motion does not touch them. The sideways offset shrinks with the turn: 0.08 at 0
// degrees and 0.08 - 0.375 = -0.295 at 75.
void AddHandModel(SceneObject& model, const Card& card) {
  const bool connects = card.stage == Stage::HandAndDots;
  // Fingers up and the palm to the viewer. A hand that is turned aside moves back to keep its gesture in the middle.
  AddCoachHand(model.AddChild("Reach")
                   .AddChild("CloseUp", {0.08f - card.turn * 0.005f, connects ? 0.45f : 0.42f, 0})
                   .SetLocalEulerAngles({0, -90 - card.turn, 180})
                   .SetLocalScale(connects ? 5.5f : 8));
  // Fingertips are looked up by name within the model, so the hand has to be there first.
  for (const std::string_view finger : card.markedFingers) MarkFingertip(model, finger);
  if (!connects) return;
  const bool pinches = card.type == GraphMotorPinchAndConnect;
  // The pinching hand is turned much further than the pointing one, 75 degrees against 15, and its
  // fingertips end up elsewhere, so the dots need their own place for each.
  AddCardProp(model, "Dots", DotsToConnect, pinches ? Vector3{0.2f, 0.98f, 0.25f} : Vector3{-0.19f, 1.5f, 0.2f});
}

void AddBodyModel(SceneObject& model, const Card& card) {
  // The coach and the props turn together under this joint. The arrows are attached to the root
  // instead and stay in the picture's plane.
  SceneObject& turned = model.AddChild("Turned").SetLocalEulerAngles({0, -card.turn, 0});
  AddCoach(turned);
  if (card.stage == Stage::Board) {
    AddCardProp(turned, "Board", Board);
  } else {
    AddCardProp(turned, "Podium", Podium);
  }
  // `Drive` and `Steer` move this joint by its name, so renaming it would leave the bar standing
  // still.
  if (card.stage == Stage::Bike) AddCardProp(turned, "Handlebar", Handlebar, {0, 1.02f, -0.54f});
}

/// Waits in the loop's first pose until it is started.
std::shared_ptr<const AnimatorController> ControllerFor(const AnimationClip& motion) {
  FigurePose first;
  // Samples the loop at its start. The still pose and the first moment of the motion are then the
  // same, and the switch causes no jump.
  motion.Sample({0, AnimatorParameters()}, first);
  return std::make_shared<AnimatorController>(
      AnimatorController::Switch(input::ExperienceGuideline::kStartMotion, AnimationClip::Still(first), motion));
}

void BuildCard(SceneObject& root, const Card& card) {
  root.SetLayer(kGuidelineModelLayer);
  if (card.stage == Stage::Hand || card.stage == Stage::HandAndDots) {
    AddHandModel(root, card);
  } else {
    AddBodyModel(root, card);
  }
  for (const Arrow& arrow : card.arrows) {
    AddCardProp(root, "Arrow", ArrowShape, Vector3::From(arrow.at)).SetLocalEulerAngles({0, 0, arrow.degrees});
  }

  auto& guideline = root.Add<input::ExperienceGuideline>();
  // The keys come from the row: "climb" gives "guideline_climb_title" and "guideline_climb_info".
  // Changing `textKey` therefore means renaming both texts.
  guideline.guidelineTitle = fmt::format("guideline_{}_title", card.textKey);
  guideline.guidelineInfo = fmt::format("guideline_{}_info", card.textKey);
  guideline.showCameraFeed = card.type == Guidance;
  // One slow turn shows from all sides which foot is ahead.
  guideline.rotate3DElementsBy = card.type == HoverIncorrectStanceFeedback;
  guideline.delay = 2;
  guideline.duration = 4;
  guideline.guidelineAnimatorController = ControllerFor(card.motion());
  guideline.animator = root.Add<Animator>();
  // Lets the demonstration keep playing while the game's own time is slowed or stopped.
  guideline.animator->useUnscaledTime = true;
}

}  // namespace

std::vector<input::ExperienceGuidelinesController::InstructionData> GuidelineCards() {
  std::vector<input::ExperienceGuidelinesController::InstructionData> data;
  for (const Card& card : Cards()) {
    // Each builder holds its own copy of the card, because the vector from `Cards()` is gone once
    // the loop ends and a reference would dangle.
    data.push_back({std::string(EnumName(card.type)), card.type, [card](SceneObject& root) { BuildCard(root, card); }});
  }
  return data;
}

}  // namespace orvessa::content
