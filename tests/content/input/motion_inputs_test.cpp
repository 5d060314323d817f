/*
 * Plays simulated movements to a running engine and checks which motion inputs they trigger.
 * Tables pair an input key with a movement and with the kind of reading that should respond, and
 * the parameterised tests run them for players of differing ability, dominant side and position.
 * StartLevel must come first, since it sets up the inputs and the engine that the readings depend
 * on. Further tests cover the reverse: rest and held poses must leave inputs quiet, and steering
 * values and pointers must follow the size of a movement.
 */
#include "content/input/motion_inputs.h"

#include <set>

#include "content/input/engine_controllers.h"
#include "input/providers/body/body_part_position_input_provider.h"
#include "input/providers/hand/finger_pinch_input_data.h"
#include "input/providers/hand/finger_point_input_provider.h"
#include "input/providers/hand/hand_match_input_provider.h"
#include "support/simulator_test.h"

namespace orvessa::content {
namespace {

using namespace input::MotionInputDeclaration;
using input::MotionInput;
using simulator::Ability;
using simulator::Movement;
using simulator::Side;
using ::testing::ElementsAre;

using Query = bool (*)(std::string_view key);
bool Held(std::string_view key) { return MotionInput::GetOnGoing(key); }
bool Starts(std::string_view key) { return MotionInput::GetStart(key); }
bool Pulses(std::string_view key) { return MotionInput::GetPulse(key); }
// The margin of 0.2 on both sides of zero keeps a small wobble from counting as a direction.
bool Positive(std::string_view key) { return MotionInput::GetValue(key) > 0.2f; }
bool Negative(std::string_view key) { return MotionInput::GetValue(key) < -0.2f; }
template <int axis, int sign>
bool PointsAlong(std::string_view key) {
  return MotionInput::GetVectorValue(key)[axis] * sign > 0.3f;
}

// One row reads: while this movement is played, this query must become true for this key. A key
// may have several rows, to check several kinds of reading or both signs of one value.
struct Case {
  std::string key;
  std::string movement;
  Query query;
};

const Case kBodyCases[]{
    {RightHandSlash, "right-hands-up", Starts},
    {LeftHandSlash, "left-hands-up", Starts},
    {Defend, "cross-arms", Starts},
    {PickUp, "hands-up", Held},
    {Interact, "hands-forward", Held},
    {Interact, "hands-forward", Pulses},
    {OpenDoubleDoor, "hands-forward+open-arms", Starts},
    {HandsExpansion, "hands-forward+open-arms", Positive},
    {HandsExpansionActive, "hands-forward+open-arms", Held},
    {MoveForward, "right-step-forward", Positive},
    {MoveForward, "right-step-forward", Pulses},
    {MoveBackwards, "left-step-forward", Held},
    {MoveForwardSurfboard, "right-step-forward", Positive},
    {MoveForwardSurfboard, "left-step-forward", Negative},
    {MoveBackwardSurfboard, "left-step-forward", Held},
    {MoveLeft, "lean-left", Held},
    {MoveRight, "lean-right", Held},
    {Turn, "lean-left", Negative},
    {Turn, "step-forward+lean-right:0.8", Positive},
    {TurnWhilePickup, "hands-up+lean-right", Positive},
    {TurnFromBend, "lean-left", Negative},
    {Climb, "climb", Starts},
    {Glide, "spread-arms", Held},
    {Glide, "spread-arms", Positive},
    {Glide, "flap", Pulses},
    {GlidePushUp, "flap", Pulses},
    {TurnWhileGlide, "spread-arms+bank-left", Negative},
    {TurnWhileGlide, "spread-arms+lean-right", Positive},
    {SteerSpaceShip, "right-aim+right-steer-left", Negative},
    {SteerSpaceShipLeft, "left-aim+left-steer-right", Positive},
    {SteerVerticalSpaceShip, "right-aim+right-lift-up", Positive},
    {SteerVerticalSpaceShipLeft, "left-aim+left-lift-down", Negative},
    {HoverbikeMoveForward, "drive", Held},
    {HoverbikeTurn, "drive+handlebar-left", Negative},
    {ShouldersDirection, "twist-right", PointsAlong<2, 1>},
    {LeftArmDirection, "spread-arms", PointsAlong<0, 1>},
    {RightArmDirection, "spread-arms", PointsAlong<0, -1>},
    {LeftForeArmDirection, "hands-up", PointsAlong<1, 1>},
    {RightForeArmDirection, "hands-forward", PointsAlong<2, -1>},
    {LeftWaveHand, "left-wave", Starts},
    {RightWaveHand, "right-wave", Starts},
    {Shake, "shake", Held},
};

/// For the right hand; the left one's keys are their twins.
const Case kHandCases[]{
    {PinchRightIndex, "pinch-index", Pulses},   {PinchRightMiddle, "pinch-middle", Pulses},
    {PressRightThumb, "press-thumb", Starts},   {PressRightIndex, "press-index", Starts},
    {PressRightMiddle, "press-middle", Starts}, {PressRightRing, "press-ring", Starts},
    {PressRightLittle, "press-little", Starts}, {RightFingerPoint, "point", Starts},
};

class MotionInputsTest : public test::SimulatorTest {
 protected:
  void StartLevel(const Template& controller) {
    // Orientation and input providers are in place before the engine starts, so the first results
    // already meet them.
    Device::SetOrientation(Orientation::LandscapeLeft);
    Instantiate([](SceneObject& root) { AddMotionInput(root); });
    StartEngine(controller);
  }

  /// The keys for which the query was true in any frame.
  static std::set<std::string_view> Watch(Query query, double seconds) {
    std::set<std::string_view> keys;
    for (double time = 0; time < seconds; time += kFrame) {
      // The query runs after each step, so a start or pulse that is true for a single frame is
      // still caught. The set holds views of the keys in kAll and makes no copies of the text.
      Step();
      std::ranges::copy_if(kAll, std::inserter(keys, keys.end()), query);
    }
    return keys;
  }

  // Combines the kinds of reading so that a single Watch can show that nothing at all responds.
  // Shake is still checked for being held, starting and pulsing; its value alone is left out.
  static bool Reacts(std::string_view key) {
    const bool hasValue = key != Shake && (Positive(key) || Negative(key));  // That one is a raw speed.
    return Held(key) || Starts(key) || Pulses(key) || hasValue;
  }
};

// The offset is the amount of sidestep that is added to each movement, with the sign giving the
// direction.
struct Player {
  const char* name;
  Ability ability;
  Side side;
  float offCentre;
};
class AnyPlayerTest : public MotionInputsTest, public ::testing::WithParamInterface<Player> {
 protected:
  // The patient is set up in the constructor, before a test body can start the engine, so the
  // whole run is made by the same player.
  AnyPlayerTest() {
    Patient().ability = GetParam().ability;
    Patient().dominantSide = GetParam().side;
  }
};
INSTANTIATE_TEST_SUITE_P(, AnyPlayerTest,
                         ::testing::Values(Player{"Good", Ability::Good(), Side::Right, 0},
                                           Player{"LeftHandedOffCentre", Ability::Good(), Side::Left, -0.5f},
                                           Player{"WeakOffCentre", Ability::Weak(), Side::Right, 0.5f},
                                           Player{"WeakLeftHanded", Ability::Weak(), Side::Left, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_P(AnyPlayerTest, EachMovementTriggersItsInputAndStandingStillTriggersNone) {
  StartLevel(BuildBodyController);
  // The sidestep is set again after each Begin, so that the player stands off centre during rest
  // as well as during the movements.
  const auto begin = [&](std::string_view movement) {
    Begin(movement);
    Patient().Set(Movement::Sidestep, GetParam().offCentre);
  };
  begin("rest");
  // Three seconds pass unwatched so that the way into rest is not mistaken for a reaction; the
  // twenty seconds after it must be silent.
  RunFor(3);
  EXPECT_THAT(Watch(Reacts, 20), ElementsAre());

  for (const Case& each : kBodyCases) {
    // The query has to be false first, or the success below could be left over from the previous
    // movement. That is also why each round ends with three seconds of rest.
    EXPECT_FALSE(each.query(each.key)) << each.key << " before " << each.movement;
    begin(each.movement);
    // RunUntil checks as the frames go by, so a start that lasts one frame is enough; the movement
    // has five seconds to produce it.
    EXPECT_TRUE(RunUntil([&] { return each.query(each.key); }, 5)) << each.key << " by " << each.movement;
    begin("rest");
    RunFor(3);
  }
}

TEST_P(AnyPlayerTest, ClimbingStepsAddUpInTheDirectionOfThePulls) {
  StartLevel(BuildBodyController);
  // Adds up the climbing vectors of ten seconds, frame by frame, after three seconds in which the
  // movement gets going and nothing is counted.
  const auto travel = [&](std::string_view movement) {
    Begin(movement);
    Patient().Set(Movement::Sidestep, GetParam().offCentre);
    RunFor(3);
    Vector3 metres;
    for (double time = 0; time < 10; time += kFrame) {
      Step();
      metres += MotionInput::GetVectorValue(Climb);
    }
    return metres;
  };
  // At rest the sum must be exactly zero, so not even tiny steps may leak in; raised hands that do
  // not pull are allowed a little drift.
  EXPECT_EQ(travel("rest").Length(), 0);
  EXPECT_LT(travel("hands-up").Length(), 0.3f);
  EXPECT_GT(travel("climb").y, 1);
  EXPECT_LT(travel("climb-down").y, -0.2f);
  EXPECT_LT(travel("climb-sideways-left").x, -0.3f);
  EXPECT_GT(travel("climb-sideways-right").x, 0.3f);
}

TEST_P(AnyPlayerTest, EachFingerTriggersItsOwnInputAndAnOpenHandTriggersNone) {
  StartLevel(BuildFingerPinchController);
  const auto begin = [&](std::string_view movement) {
    Begin(movement);
    // Whoever sits to one side must also sit further back, or the hand leaves the picture.
    Patient().Set(Movement::Sidestep, GetParam().offCentre);
    // An offset of 0.5 to either side gives an approach of -0.3, and a centred player gets 0 and
    // keeps the usual distance.
    Patient().Set(Movement::Approach, -0.6f * std::abs(GetParam().offCentre));
  };
  begin("rest");
  EXPECT_THAT(Watch(Reacts, 10), ElementsAre());

  for (const Case& each : kHandCases) {
    // The table names the keys of the right hand. For a left-handed player the word is swapped
    // inside the key, while the movement stays the same because it is played with the dominant
    // hand.
    const std::string key = GetParam().side == Side::Left ? ReplaceAll(each.key, "Right", "Left") : each.key;
    begin(each.movement);
    auto triggered = Watch(each.query, 1.2);
    // The games of one gesture do not read the keys of another, and both keys of pointing follow either hand.
    std::erase_if(triggered, [&](std::string_view other) { return !other.starts_with(key.substr(0, 4)); });
    // What is left after the filter must be this key alone, so a neighbouring finger of the same
    // gesture that fires along with it fails the test.
    EXPECT_THAT(triggered, ElementsAre(key));
    begin("rest");
    RunFor(1.2);
    EXPECT_FALSE(Held(key)) << key;
  }
}

TEST_F(MotionInputsTest, EveryKeyHasProvidersOfItsOwn) {
  std::set<std::string> keys;
  std::set<const void*> providers;
  for (const auto& entry : MotionInputEntries()) {
    // insert reports false for something already in the set, which turns a duplicate key into a
    // failure that names it. Providers are compared by address, so one object listed under two
    // keys is found too.
    EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    for (const auto& provider : entry.inputs) EXPECT_TRUE(providers.insert(provider.get()).second) << entry.key;
  }
  // The registered entries may hold keys beyond those in kAll, but none of kAll may lack an entry.
  EXPECT_THAT(keys, ::testing::IsSupersetOf(kAll));
}

TEST_F(MotionInputsTest, HeldPosesDoNotPassForRepeatedMovements) {
  StartLevel(BuildBodyController);
  for (const char* pose : {"hands-up", "spread-arms", "drive"}) {
    // Getting into the pose is a movement and may rightly trigger inputs, so its three seconds are
    // left out of the watch.
    Move(pose, 3);
    const auto held = Watch(Held, 10);
    for (const char* key : {LeftWaveHand, RightWaveHand, Shake, Turn, TurnWhileGlide, HoverbikeTurn}) {
      EXPECT_FALSE(held.contains(key)) << key << " in " << pose;
    }
    EXPECT_THAT(Watch(Pulses, 5), ElementsAre()) << pose;
  }
}

TEST_F(MotionInputsTest, ASteeringValueFollowsTheSizeOfItsMovement) {
  StartLevel(BuildBodyController);
  for (float amount : {-1.0f, -0.4f, 0.0f, 0.6f}) {
    Begin("drive");
    Patient().Set(Movement::Handlebar, amount);
    RunFor(2);
    // The value has to match the handlebar in sign and in size: a turn of 0.6 must read between
    // 0.48 and 0.72.
    EXPECT_NEAR(MotionInput::GetValue(HoverbikeTurn), amount, 0.12f);
  }
  // A lean turns past a dead zone, which the sway of squats and of one raised arm stays within, and in full at a whole
  // lean.
  for (const auto& [amount, least, most] : {std::tuple{-1.0f, -1.0f, -0.8f}, {0.25f, 0.0f, 0.0f}, {0.6f, 0.2f, 0.6f}}) {
    Begin("step-forward");
    Patient().Set(Movement::Lean, amount);
    RunFor(2);
    // For the lean of 0.25 both bounds are 0, so the value must be exactly zero there. A lean of
    // 0.6 may give 0.2 to 0.6, and a whole lean to the left at least 0.8 of full.
    EXPECT_GE(MotionInput::GetValue(Turn), least) << amount;
    EXPECT_LE(MotionInput::GetValue(Turn), most) << amount;
  }
}

/// The pointer rests near the middle and reaches the corners, as in a mirror; a weak patient's comes close.
void ExpectPointerCoversScreen(test::SimulatedEngine& engine, const std::string& pose,
                               const std::function<Vector3()>& pointer) {
  // Plays the pose together with the extra movement for 120 frames, which is two seconds, and then
  // gives the pointer as a share of 1280 by 720. The point (640, 360) becomes (0.5, 0.5).
  const auto after = [&](const std::string& movement) {
    engine.Begin(pose + movement);
    for (int frame = 0; frame < 120; ++frame) FrameLoop::Step(1.0 / 60);
    return Vector2{pointer().x / 1280, pointer().y / 720};
  };
  for (const auto& [ability, miss] : {std::pair{Ability::Good(), 0.03f}, {Ability::Weak(), 0.2f}}) {
    engine.Patient().ability = ability;
    EXPECT_LT(Distance(after(""), {0.5f, 0.5f}), 0.12f) << pose;
    // Up and to the right must lead to (1, 1), so x grows towards the patient's right and y grows
    // upwards.
    EXPECT_LT(Distance(after("+steer-right+lift-up"), {1, 1}), miss) << pose;
    EXPECT_LT(Distance(after("+steer-left+lift-down"), {0, 0}), miss) << pose;
  }
}

TEST_F(MotionInputsTest, EitherWristMovesItsPointerAcrossTheScreen) {
  StartLevel(BuildBodyController);
  for (Side side : simulator::kSides) {
    Patient().dominantSide = side;
    // The data is fetched once and read again after each movement, so it has to be the object that
    // the provider keeps updating.
    const auto data = MotionInput::GetRaw<input::BodyPartPositionInputData>(side == Side::Left ? LeftWristPosition
                                                                                               : RightWristPosition);
    ExpectPointerCoversScreen(*this, "aim", [&] { return data->BodyPartSmoothScreenPos; });
  }
}

TEST_F(MotionInputsTest, AShownHandMovesItsPointerAcrossTheScreenWithoutLettingGo) {
  StartLevel(BuildFingerPinchController);
  const auto pinch = MotionInput::GetRaw<input::FingerPinchInputData>(FingerPinch);
  ExpectPointerCoversScreen(*this, "pinch-index", [&] { return pinch->RightSmoothPointerScreenPos; });
  // The pinch is checked after the pointer has been to both corners, for a good and a weak
  // patient, which shows that moving the hand does not release it.
  EXPECT_TRUE(pinch->IsRightIndexPinched());
  const auto point = MotionInput::GetRaw<input::FingerPointInputData>(RightFingerPoint);
  ExpectPointerCoversScreen(*this, "point", [&] { return point->RightSmoothPointerScreenPos; });
  EXPECT_TRUE(point->IsPointing);
}

TEST_F(MotionInputsTest, AHandMatchesThePoseThatItHolds) {
  Patient().dominantSide = Side::Left;
  StartLevel(BuildFingerPinchController);
  const auto data = MotionInput::GetRaw<input::HandMatchInputData>(HandMatching);
  for (const auto& [movement, id] : {std::pair{"rest", "open"},
                                     {"fist", "fist"},
                                     {"point", "point"},
                                     {"pinch-index", "index_pinch"},
                                     {"pinch-middle", "middle_pinch"}}) {
    Move(movement, 1.5);
    // Exactly one pose may match, and an open hand counts as a pose of its own. The patient shows
    // the left hand, so the right list has to stay empty and not mirror it.
    EXPECT_THAT(data->LeftHandMatches, ElementsAre(id));
    EXPECT_THAT(data->RightHandMatches, ElementsAre());
  }
}

}  // namespace
}  // namespace orvessa::content
