#include "content/input/motion_inputs.h"

#include "input/providers/body/body_part_position_input_provider.h"
#include "input/providers/body/center_delta_input_provider.h"
#include "input/providers/body/direction_comparison_providers.h"
#include "input/providers/body/direction_providers.h"
#include "input/providers/body/hands_up_switch_input_provider.h"
#include "input/providers/body/hands_wave_input_provider.h"
#include "input/providers/body/limb_gesture_providers.h"
#include "input/providers/body/shake_input_provider.h"
#include "input/providers/body/spread_hands_input_provider.h"
#include "input/providers/hand/finger_pinch_input_provider.h"
#include "input/providers/hand/finger_point_input_provider.h"
#include "input/providers/hand/finger_press_input_provider.h"
#include "input/providers/hand/hand_match_input_provider.h"
#include "platform/core/process_state.h"

// The player faces the camera, so in world space their right is -x and their forward is -z. Signed values are positive
// to the player's right, and about 1 for a healthy player's full movement unless they are said to be metres.
namespace orvessa::content {
namespace {

using namespace input;
using namespace input::MotionInputDeclaration;
using enum engine::LandmarkDefinition;
using Delta = CenterDeltaInputProvider;
using Landmarks = std::vector<LandmarkDefinition>;
using Entries = std::vector<MotionInput::InputEntry>;

template <class Provider>
std::shared_ptr<Provider> Make() {
  return std::make_shared<Provider>();
}

std::shared_ptr<Delta> Offset(Landmarks center, Landmarks target, float deadZone, float full) {
  auto provider = Make<Delta>();
  provider->center = std::move(center);
  provider->target = std::move(target);
  provider->minDistance = deadZone;
  provider->maxDistance = full;
  provider->scaleDelta = {-1, 1, -1};
  provider->allTargetsSameSide = false;
  provider->updateSpeed = 15;
  provider->onGoingType = Delta::OnGoingTargetType::GreaterAbs;
  provider->onGoingTarget = 0.2f;
  provider->minForPulse = 0.2f;
  return provider;
}

/// The neck over the hips: raising one arm lifts its shoulder and moves the shoulders' middle several centimetres
/// toward the other side, but leaves the neck where it was. Squats and steps sway it by up to 7 cm, so less is no lean.
std::shared_ptr<Delta> Lean() { return Offset({LeftHip, RightHip}, {Neck}, 0.065f, 0.225f); }

/// The size of a lean to one side only.
std::shared_ptr<Delta> LeanTo(float direction) {
  auto provider = Lean();
  provider->scaleDelta.x *= direction;
  provider->constraints.x = {true, 0, kInfinity};
  return provider;
}

/// Only downward motion of a wrist counts, so without smoothing a tremor would creep up the wall. People who climb in
/// place pull from above the head down to the hanging arm, most of it between shoulder and hip: a pull counts down to
/// 40 cm below the shoulders, and a hand 35 cm below them is up. A pull's direction must hold for three poses, or the
/// jitter of a hand that moves sideways breaks its pull.
std::shared_ptr<HandsUpSwitchInputProvider> Climbing() {
  auto provider = Make<HandsUpSwitchInputProvider>();
  provider->switchBuffer = 0.17f;  // A weaker arm lags; two hands raised together must still be level, to climb down.
  provider->activeThreshold = -0.35f;
  provider->yMinThreshold = -0.4f;
  provider->validMotionFrames = 3;
  provider->smoothingWindowSize = 3;
  provider->updateSpeed = 20;
  return provider;
}

/// Spread arms tilted like wings, by the shoulders or by leaning.
std::shared_ptr<Delta> WingTilt() {
  auto provider = Offset({RightWrist}, {LeftWrist}, 0.05f, 0.42f);
  provider->axis = Delta::Axis::Y;
  return provider;
}

/// The metres by which a wrist that is held up is off the body's midline.
std::shared_ptr<Delta> SteeringHand(LandmarkDefinition wrist) {
  auto provider = Offset({LeftShoulder, RightShoulder}, {wrist}, 0, 1);
  provider->constraints.y = {true, -0.35f, kInfinity};
  provider->onGoingTarget = provider->minForPulse = 0.08f;
  return provider;
}

/// The height of that wrist above or below the chest.
std::shared_ptr<Delta> PitchingHand(LandmarkDefinition wrist) {
  auto provider = Offset({LeftShoulder, RightShoulder}, {wrist}, 0.05f, 0.24f);
  provider->axis = Delta::Axis::Y;
  provider->offset.y = 0.05f;
  provider->constraints.y = {true, -0.3f, kInfinity};
  return provider;
}

/// Adds nothing but a pulse when the target passes a line that far in front of the centre, for the guideline zones.
std::shared_ptr<Delta> PulseAhead(Landmarks center, Landmarks target, float metres) {
  auto provider = Offset(std::move(center), std::move(target), 0, 1);
  provider->axis = Delta::Axis::Z;
  provider->offset.z = -metres;
  provider->minForPulse = 0.04f;
  provider->onGoingTarget = kInfinity;
  return provider;
}

/// The metres by which that knee is ahead of the other, which is what the other leg's provider measures. A step over
/// a hurdle lifts the knee 35-45 cm ahead while the foot may come down barely ahead of the other; a squat keeps the
/// knees within 6 cm of each other.
std::shared_ptr<LegForwardInputProvider> KneeAhead(LandmarkDefinition knee) {
  auto provider = Make<LegForwardInputProvider>();
  provider->side = knee == RightKnee ? LegForwardInputProvider::Side::Left : LegForwardInputProvider::Side::Right;
  provider->joint = LegForwardInputProvider::Joint::Knee;
  provider->minDistance = 0.2f;
  return provider;
}

template <class Provider>
std::shared_ptr<Provider> With(HandsMode mode) {
  auto provider = Make<Provider>();
  provider->mode = mode;
  return provider;
}

std::shared_ptr<HandsUpInputProvider> Raised(HandsMode mode) {
  auto provider = With<HandsUpInputProvider>(mode);
  provider->paddingDown = 0;
  provider->flipPaddingOnCharge = true;
  return provider;
}

/// Both arms held level, anywhere from straight ahead to wide open.
std::shared_ptr<HandsForwardInputProvider> ArmsLevel() {
  auto provider = With<HandsForwardInputProvider>(HandsMode::TwoHanded);
  provider->minAngle = 50;
  provider->maxAngle = 175;
  return provider;
}

std::shared_ptr<AngleInputProvider> AngleBetween(DirectionProvider a, DirectionProvider b, float from, float to,
                                                 float activeFrom) {
  auto provider = Make<AngleInputProvider>();
  provider->referenceDirection = std::move(a);
  provider->testDirection = std::move(b);
  provider->normalizeInfo = {true, from, to};
  provider->activeThreshold = activeFrom;
  return provider;
}

std::shared_ptr<AngleInputProvider> ArmsApart(float activeFrom) {
  return AngleBetween({{LeftShoulder}, {LeftWrist}}, {{RightShoulder}, {RightWrist}}, 30, 130, activeFrom);
}

/// How far both hands are lifted in front, as onto a handlebar.
std::shared_ptr<AngleInputProvider> Throttle() {
  const Landmarks shoulders{LeftShoulder, RightShoulder};
  return AngleBetween({shoulders, {LeftHip, RightHip}}, {shoulders, {LeftWrist, RightWrist}}, 22, 62, 0.3f);
}

std::shared_ptr<JointsDirectionInputProvider> Direction(LandmarkDefinition from, LandmarkDefinition to) {
  auto provider = Make<JointsDirectionInputProvider>();
  provider->fromJoint = from;
  provider->toJoint = to;
  return provider;
}

std::shared_ptr<HandsWaveInputProvider> Waving(LandmarkDefinition wrist) {
  auto provider = Make<HandsWaveInputProvider>();
  provider->wristLandmark = wrist;
  provider->minXVelocity = 0.15f;  // Clear of the sensor's noise on a hand that is merely raised.
  return provider;
}

std::shared_ptr<SpreadHandsInputProvider> Wings() {
  auto provider = Make<SpreadHandsInputProvider>();
  provider->pulseAngleChange = 18;  // At less, tilting the arms one way and then the other passes for a flap.
  return provider;
}

std::shared_ptr<ShakeInputProvider> Shaking() {
  auto provider = Make<ShakeInputProvider>();
  // Raising both arms briskly moves the slower wrist at up to 3 m/s; shaking them moves both faster.
  provider->minSpeedForShake = 3.3f;
  return provider;
}

/// For a standing player, in a landscape level, who holds a hand out in front of the chest.
std::shared_ptr<BodyPartPositionInputProvider> WristPointer(LandmarkDefinition wrist) {
  auto provider = Make<BodyPartPositionInputProvider>();
  provider->screenPositionLandmark = wrist;
  provider->ySize = 0.11f;
  provider->yStartOrigin = 0.6f;
  return provider;
}

Entries BodyEntries() {
  const auto entry = [](const char* key, auto... providers) {
    return MotionInput::InputEntry{key, true, {providers...}};
  };
  return {
      entry(RightHandSlash, Raised(HandsMode::OneHandedRight)),
      entry(LeftHandSlash, Raised(HandsMode::OneHandedLeft)),
      entry(Defend, With<HandCrossingInputProvider>(HandsMode::TwoHanded)),
      entry(PickUp, Raised(HandsMode::TwoHanded)),
      entry(Interact, With<HandsForwardInputProvider>(HandsMode::TwoHanded),
            PulseAhead({LeftShoulder, RightShoulder}, {LeftWrist, RightWrist}, 0.36f)),
      entry(OpenDoubleDoor, ArmsApart(0.5f)),
      entry(HandsExpansion, ArmsApart(0.3f)),
      entry(HandsExpansionActive, ArmsLevel()),

      entry(MoveForward, KneeAhead(RightKnee), PulseAhead({LeftAnkle}, {RightAnkle}, 0.2f)),
      entry(MoveBackwards, KneeAhead(LeftKnee)),
      entry(MoveForwardSurfboard, KneeAhead(RightKnee)),
      entry(MoveBackwardSurfboard, KneeAhead(LeftKnee)),
      entry(MoveLeft, LeanTo(-1)),
      entry(MoveRight, LeanTo(1)),
      entry(Turn, Lean()),
      entry(TurnWhilePickup, Lean()),
      entry(TurnFromBend, Lean()),

      entry(Climb, Climbing()),
      entry(Glide, Wings()),
      entry(GlidePushUp, Wings()),
      entry(TurnWhileGlide, WingTilt()),

      entry(SteerSpaceShip, SteeringHand(RightWrist)),
      entry(SteerSpaceShipLeft, SteeringHand(LeftWrist)),
      entry(SteerVerticalSpaceShip, PitchingHand(RightWrist)),
      entry(SteerVerticalSpaceShipLeft, PitchingHand(LeftWrist)),
      entry(HoverbikeMoveForward, Throttle()),
      entry(HoverbikeTurn, Offset({LeftHip, RightHip}, {LeftWrist, RightWrist}, 0.03f, 0.26f)),

      entry(ShouldersDirection, Direction(LeftShoulder, RightShoulder)),
      entry(LeftArmDirection, Direction(LeftShoulder, LeftElbow)),
      entry(LeftForeArmDirection, Direction(LeftElbow, LeftWrist)),
      entry(RightArmDirection, Direction(RightShoulder, RightElbow)),
      entry(RightForeArmDirection, Direction(RightElbow, RightWrist)),

      entry(LeftWaveHand, Waving(LeftWrist)),
      entry(RightWaveHand, Waving(RightWrist)),
      entry(Shake, Shaking()),
      entry(RightWristPosition, WristPointer(RightWrist)),
      entry(LeftWristPosition, WristPointer(LeftWrist)),
  };
}

/// A hand held up to the camera moves the pointer from edge to edge within this much of the picture's middle.
constexpr float kHandFrame = 0.35f;
constexpr float kHandFrameOrigin = (1 - kHandFrame) / 2;

/// The keys of one finger on either hand, which read the main provider's result for that finger.
template <class Finger>
struct FingerKeys {
  const char *rightKey, *leftKey;
  Finger finger;
};

/// Adds both keys of each finger, each with a provider of `Specific`'s class whose `fingerOf` is set to the finger.
template <class Specific, class Main, class Finger>
void AddFingerKeys(Entries& entries, const std::shared_ptr<Main>& main, Finger Specific::* fingerOf,
                   std::initializer_list<FingerKeys<Finger>> fingers) {
  for (const auto& [rightKey, leftKey, finger] : fingers) {
    for (const char* key : {rightKey, leftKey}) {
      const auto provider = Make<Specific>();
      provider->mainProvider = main;
      provider->rightHand = key == rightKey;
      (*provider).*fingerOf = finger;
      entries.push_back({key, true, {provider}});
    }
  }
}

void AddPinches(Entries& entries) {
  using Finger = FingerPinchInputData::PinchType;
  const auto main = Make<FingerPinchInputProvider>();
  main->useHandPoseDirectly = true;
  main->frameOrigin = main->frameOriginLeftHand = {kHandFrameOrigin, kHandFrameOrigin};
  main->frameSize = main->frameSizeLeftHand = {kHandFrame, kHandFrame};
  entries.push_back({FingerPinch, true, {main}});
  AddFingerKeys(
      entries, main, &SpecificFingerPinchProvider::pinchType,
      {{PinchRightIndex, PinchLeftIndex, Finger::Index}, {PinchRightMiddle, PinchLeftMiddle, Finger::Middle}});
}

void AddPresses(Entries& entries) {
  using Finger = FingerPressInputData::PressType;
  const auto main = Make<FingerPressInputProvider>();
  entries.push_back({kFingerPressKey, true, {main}});
  AddFingerKeys(entries, main, &SpecificFingerPressProvider::pressType,
                {{PressRightThumb, PressLeftThumb, Finger::Thumb},
                 {PressRightIndex, PressLeftIndex, Finger::Index},
                 {PressRightMiddle, PressLeftMiddle, Finger::Middle},
                 {PressRightRing, PressLeftRing, Finger::Ring},
                 {PressRightLittle, PressLeftLittle, Finger::Little}});
}

/// Either key follows whichever hand is seen; the level's engine controller looks for the configured one.
void AddPointing(Entries& entries) {
  for (const char* key : {RightFingerPoint, LeftFingerPoint}) {
    const auto provider = Make<FingerPointInputProvider>();
    provider->minThresholdForPoint = 0.015f;
    provider->ySize = kHandFrame;
    provider->yStartOrigin = kHandFrameOrigin;
    entries.push_back({key, true, {provider}});
  }
}

struct Table {
  Table() {
    AddPinches(entries);
    AddPresses(entries);
    AddPointing(entries);
    entries.push_back({HandMatching, true, {Make<HandMatchInputProvider>()}});
  }

  Entries entries = BodyEntries();
};

}  // namespace

const std::vector<MotionInput::InputEntry>& MotionInputEntries() { return ProcessState<Table>().entries; }

MotionInput& AddMotionInput(SceneObject& object) {
  auto& registry = object.Add<MotionInput>();
  registry.assignedInputs = MotionInputEntries();
  return registry;
}

}  // namespace orvessa::content
