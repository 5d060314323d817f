/*
 * Poses and speeds are fed straight into the body input providers, and their flags and values are
 * checked frame by frame. A helper hands over a pose without advancing time; a frame then updates
 * the provider and returns its flags as text, where S marks a start, O an input that goes on, E an
 * end and a dash nothing. Where several frames are run, the text lists them in order, so it also
 * pins down how long a pose must last.
 */
#include "engine/messages/motion_metric_result.h"
#include "input/provider_test.h"
#include "input/providers/body/body_part_position_input_provider.h"
#include "input/providers/body/center_delta_input_provider.h"
#include "input/providers/body/direction_comparison_providers.h"
#include "input/providers/body/direction_providers.h"
#include "input/providers/body/hands_up_switch_input_provider.h"
#include "input/providers/body/hands_wave_input_provider.h"
#include "input/providers/body/limb_gesture_providers.h"
#include "input/providers/body/shake_input_provider.h"
#include "input/providers/body/spread_hands_input_provider.h"

namespace orvessa::input {
namespace {

using enum engine::LandmarkDefinition;
using test::Near;

// Arm directions of half a metre, measured from the shoulder. Ahead is towards the camera: the
// trunk stands at z = 2 and its arms reach to 1.5.
constexpr Vector3 kDown{0, -0.5f, 0}, kUp{0, 0.5f, 0}, kAhead{0, 0, -0.5f};

class BodyProvidersTest : public ProviderTest {
 protected:
  static void See(MotionInputProvider& provider, const test::Joints& joints) {
    provider.ProcessPose3dResult(*test::Delivered(test::BodyResult(joints)));
  }
  /// A trunk well off the camera's axis, with each wrist that far from its shoulder.
  static void SeeArms(MotionInputProvider& provider, Vector3 left, Vector3 right) {
    // The shoulders are 0.4 m apart with the body's middle at x = 1, and the left one has the
    // greater x. The hips hang straight below them.
    const Vector3 leftShoulder{1.2f, 0.5f, 2}, rightShoulder{0.8f, 0.5f, 2};
    See(provider, {{LeftHip, leftShoulder + kDown},
                   {RightHip, rightShoulder + kDown},
                   {LeftShoulder, leftShoulder},
                   {RightShoulder, rightShoulder},
                   {LeftWrist, leftShoulder + left},
                   {RightWrist, rightShoulder + right}});
  }
};

TEST_F(BodyProvidersTest, AnAngleIsThresholdedAndALongFrameDoesNotOvershoot) {
  AngleInputProvider angle;
  angle.useConstantReference = true;
  // SeeArms() reports no nose, so the left shoulder alone is left as the start of this direction.
  angle.testDirection = {{LeftShoulder, Nose}, {LeftWrist}};
  angle.activeThreshold = 100;
  SeeArms(angle, kUp, kDown);
  EXPECT_EQ(Frame(angle, 0.3), "-");
  EXPECT_NEAR(angle.GetValue(), 90, 1e-3);

  // An angle of 90 lies beyond the range of 0 to 45 and is cut to 1, which is just enough for the
  // new threshold.
  angle.normalizeInfo = {true, 0, 45};
  angle.activeThreshold = 1;
  EXPECT_EQ(Frames(angle, 2), "SO O");
  // The range is now empty. The value no longer reaches the threshold, and the input ends in the
  // ordinary way.
  angle.normalizeInfo.min = 45;
  EXPECT_EQ(Frames(angle, 2), "E -");
}

TEST_F(BodyProvidersTest, ADotProductAveragesItsReferenceAndStepsOverAnEmptyRange) {
  DotProductInputProvider dot;
  // Without smoothing a single frame shows the full value.
  dot.updateSpeed = 0;
  dot.referenceDirection = {{RightShoulder}, {LeftShoulder}};
  dot.testDirection = {{LeftShoulder}, {LeftWrist}};
  dot.needsAverageReference = true;
  // From the right shoulder to the left is +x. Averaged with up it points 45 degrees upwards, and
  // the raised arm's product with it is the root of one half, about 0.707.
  dot.averageReference = Vector3::Up();
  SeeArms(dot, kUp, kDown);
  Frame(dot);
  EXPECT_NEAR(dot.GetValue(), std::sqrt(0.5f), 1e-5);
  // The value of 0.707 lies above this empty range and becomes 1 instead of being divided by zero.
  dot.normalizeInfo = {true, 0.7f, 0.7f};
  Frame(dot);
  EXPECT_EQ(dot.GetValue(), 1);
}

TEST_F(BodyProvidersTest, DirectionsTurnSmoothlyFromStraightDown) {
  ShoulderWristDirectionInputProvider arm;
  arm.mode = ShoulderWristDirectionInputProvider::Mode::RightHand;
  SeeArms(arm, kUp, kAhead);
  // The direction starts straight down, and after 0.05 s it is half way to straight ahead, which
  // leaves equal parts of both. The raised left arm plays no part in this mode.
  Frame(arm, 0.05);
  EXPECT_THAT(arm.GetVectorValue(), Near(Vector3{0, -1, -1}.Normalized()));

  TurnFromDirectionInputProvider turn;
  turn.axis = TurnFromDirectionInputProvider::TurnAxis::Yaw;
  turn.fromJoint = RightShoulder;
  turn.toJoint = RightWrist;
  turn.rotationOffset = {0, 30, 0};
  SeeArms(turn, kUp, kAhead);
  Frame(turn, 0.3);
  EXPECT_NEAR(turn.GetValue(), -0.5f, 1e-4);
}

TEST_F(BodyProvidersTest, ACentreDeltaUsesTheLandmarksThatWereFound) {
  CenterDeltaInputProvider delta;
  delta.center = {LeftHip, RightHip};
  delta.target = {LeftWrist, RightWrist};
  // With one hip and one wrist found, each centre is that single landmark. The distance is 0.8 - 1
  // = -0.2, and -0.2 / 0.3 = -0.667.
  See(delta, {{LeftHip, {1, 0, 2}}, {LeftWrist, {0.8f, 0, 2}}});
  EXPECT_EQ(Frame(delta), "O");
  EXPECT_NEAR(delta.GetValue(), -0.667f, 1e-3);
  // A pose that lacks all the landmarks of one side is skipped, so the value stays although the
  // part that was seen has moved far away.
  See(delta, {{LeftWrist, {5, 0, 2}}});
  See(delta, {{LeftHip, {5, 0, 2}}});
  EXPECT_NEAR(delta.GetValue(), -0.667f, 1e-3);

  // The wrists' middle is (0.34 - 0.04) / 2 = 0.15, half of the full 0.3.
  See(delta, {{LeftHip, {0, 0, 2}}, {LeftWrist, {0.34f, 0, 2}}, {RightWrist, {-0.04f, 0, 2}}});
  EXPECT_EQ(Frames(delta, 2), "OP O");
  EXPECT_NEAR(delta.GetValue(), 0.5f, 1e-3);
  // The limits apply whenever the value is read, so no frame is needed. The difference in y is 0
  // here, outside 1 to 2.
  delta.constraints.y = {true, 1, 2};
  EXPECT_EQ(delta.GetValue(), 0);
  delta.constraints = {};
  delta.buffer = 0.03f;
  EXPECT_EQ(delta.GetValue(), 0);
}

TEST_F(BodyProvidersTest, ABodyPartsFrameIsStretchedOverTheScreen) {
  Device::SetScreenSize({480, 640});
  BodyPartPositionInputProvider position;
  position.screenPositionLandmark = Nose;
  const auto data = position.GetRaw<BodyPartPositionInputData>();
  See(position, {{Nose, {0, 0, 2}}});
  EXPECT_THAT(data->BodyPartRawScreenPos, Near(Vector3{240, 640 * 0.2f / 0.35f, 0}, 5));
  // This nose is far outside the part of the picture in use, so the position is held at the
  // screen's edge. A greater x ends up at the left, as the picture is mirrored.
  See(position, {{Nose, {1, 1, 2}}});
  Frame(position, 0.3);
  EXPECT_THAT(data->BodyPartSmoothScreenPos, Near(Vector3{0, 640, 0}));
}

TEST_F(BodyProvidersTest, HandsUpIsDebouncedStartsWithBothAndIgnoresAWristAcrossTheBody) {
  HandsUpInputProvider up;
  up.mode = HandsMode::TwoHanded;
  up.updateSpeed = 0;
  // The left wrist is at x = 1.2 - 0.3 = 0.9, across the body's middle at 1, so it does not count
  // as raised.
  SeeArms(up, kUp.WithX(-0.3f), kUp);
  EXPECT_EQ(Frames(up, 4), "- - - -");
  SeeArms(up, kUp, kUp);
  EXPECT_EQ(Frames(up, 2), "- -");
  // One frame with a hand down starts the count afresh: the two frames before it are lost, and the
  // input begins in the third frame after it.
  SeeArms(up, kUp, kDown);
  Frame(up);
  SeeArms(up, kUp, kUp);
  EXPECT_EQ(Frames(up, 4), "- - SO O");
  // Both hands are needed to begin, but one is enough to go on. Only with both down does it end,
  // again in the third frame.
  SeeArms(up, kUp, kDown);
  EXPECT_EQ(Frames(up, 4), "O O O O");
  SeeArms(up, kDown, kDown);
  EXPECT_EQ(Frames(up, 4), "O O E -");

  HandsDownInputProvider down;
  SeeArms(down, kUp, kDown);
  EXPECT_EQ(Frames(down, 3, 0.1), "- - -");
  // With the sides swapped the input starts: the left hand is the one that counts here, and the
  // right may stay up.
  SeeArms(down, kDown, kUp);
  EXPECT_EQ(Frames(down, 3, 0.1), "- - SO");
}

TEST_F(BodyProvidersTest, OneHandForwardIsExclusiveAndAnIncompletePoseChangesNothing) {
  HandsForwardInputProvider forward;
  SeeArms(forward, kAhead, kAhead);
  EXPECT_EQ(Frame(forward, 0.1), "-");
  // The pose is the same as before; it is only the exclusive setting that kept two raised arms
  // from counting.
  forward.exclusive = false;
  EXPECT_EQ(Frame(forward), "SO");
  // This pose has no shoulders and no right wrist. It is ignored, and the input goes on with what
  // it last knew.
  See(forward, {{LeftHip, {}}, {RightHip, {}}, {LeftWrist, kDown}});
  EXPECT_EQ(Frame(forward, 0.1), "O");
}

TEST_F(BodyProvidersTest, AFlapNeedsBothArmsToComeDown) {
  SpreadHandsInputProvider spread;
  spread.updateSpeed = 0;
  const auto at = [&](float left, float right) {
    // The angles turn the arms outwards from hanging down, so 90 is level. The right one is
    // negated to make equal numbers mirror each other.
    SeeArms(spread, Quaternion::Euler(0, 0, left) * kDown, Quaternion::Euler(0, 0, -right) * kDown);
    return Frame(spread);
  };
  EXPECT_EQ(at(90, 90), "SO");
  // One arm alone has come down, which is no flap. The pulse comes when both are below the level
  // they were spread at, and it is not repeated as they sink on.
  EXPECT_EQ(at(30, 90), "O");
  EXPECT_EQ(at(75, 75), "OP");
  EXPECT_EQ(at(60, 60), "O");
  EXPECT_NEAR(spread.GetValue(), 1 / 3.0f, 1e-4);
  // This call passes an int and leaves the value as it was. The float below does take effect: arms
  // at 60 degrees then fall short of 70.
  spread.Setup(30);
  EXPECT_NEAR(spread.GetValue(), 1 / 3.0f, 1e-4);
  spread.Setup(70.0f);
  EXPECT_EQ(at(60, 60), "E");
}

TEST_F(BodyProvidersTest, AClimbPulsesAtTheFirstRaiseStartsAtEachSwapAndEndsWithTheHandsDown) {
  HandsUpSwitchInputProvider climb;
  SeeArms(climb, kUp, kDown);
  // The first raised hand gives a pulse without a start, as there is no earlier hand to change
  // from. Later swaps give both.
  EXPECT_EQ(Frames(climb, 2), "OP O");
  SeeArms(climb, kDown, kUp);
  EXPECT_EQ(Frames(climb, 2), "SOP O");
  SeeArms(climb, kUp, kDown);
  EXPECT_EQ(Frames(climb, 2), "SOP O");
  SeeArms(climb, kDown, kDown);
  // With the hands down the climb goes on for six frames of 0.25 s, or 1.5 s, and ends in the
  // seventh.
  EXPECT_EQ(Frames(climb, 8, 0.25), "O O O O O O E -");
}

TEST_F(BodyProvidersTest, AClimbStepsAgainstThePullOnceItsDirectionIsSteady) {
  HandsUpSwitchInputProvider climb;
  const auto step = [&](Vector3 left, Vector3 right) {
    SeeArms(climb, left, right);
    Frame(climb);
    return climb.GetVectorValue();
  };
  // The first pose only sets the reference; movement is measured from one pose to the next.
  step(kUp * 0.8f, kUp * 0.8f);
  // The hands rise from 0.4 to 0.5 m above the shoulders, and the climber moves the opposite way
  // by the same 0.1 m.
  EXPECT_THAT(step(kUp, kUp), Near(Vector3{0, -0.1f, 0}));
  EXPECT_TRUE(climb.GetRaw<ClimbingInputData>()->playerMovesDown);
  // The pull has turned downwards, and the first two steps after the turn are held back. The third
  // gives 0.05 m, one tenth of the arm's half metre.
  EXPECT_THAT(step(kUp * 0.9f, kUp), Near(Vector3{}));
  EXPECT_THAT(step(kUp * 0.8f, kUp), Near(Vector3{}));
  EXPECT_THAT(step(kUp * 0.7f, kUp), Near(Vector3{0, 0.05f, 0}));
  step(kUp * 0.7f, {-0.5f, 0, 0});
  // Sideways the sign is not reversed: the right wrist goes from x = 0.3 to 0.4, towards the body,
  // and the step is +0.1.
  EXPECT_THAT(step(kUp * 0.7f, {-0.4f, 0, 0}), Near(Vector3{0.1f, 0, 0}));
  EXPECT_TRUE(climb.GetRaw<ClimbingInputData>()->RightArmMovesInwards());
}

TEST_F(BodyProvidersTest, AWaveCountsTurnsAndItsFlagsLastOneFrame) {
  HandsWaveInputProvider wave;
  wave.maxXSamples = 1;
  const auto at = [&](float x, float y = 0.2f) {
    // The frame comes before the pose, so the flags are read as the pose itself left them, before
    // another frame can clear them.
    Frame(wave, 0.2);
    SeeArms(wave, {x, y, 0}, kDown);
    return Flags(wave);
  };
  // A turn shows only once the hand has started back, so these four poses hold two turns. The
  // fifth completes the third, and the wave starts.
  for (float x : {0.0f, 0.2f, 0.0f, 0.2f}) EXPECT_EQ(at(x), "-");
  EXPECT_EQ(at(0), "SO");
  EXPECT_EQ(Frame(wave), "O");
  EXPECT_EQ(at(0.2f), "OP");
  // The last part is the hand's speed with its sign reversed: 0.2 m over the 0.2 s step and the
  // extra frame run above.
  EXPECT_THAT(wave.GetVectorValue(), Near(Vector3{4, -1, -0.2f / float(0.2 + kFrame)}, 0.1f));
  // The hand now rests in one place, and the wave lasts three more poses before it ends.
  for (const char* flags : {"O", "O", "O", "E", "-"}) EXPECT_EQ(at(0.2f), flags);

  for (float x : {0.0f, 0.2f, 0.0f, 0.2f}) at(x);
  EXPECT_TRUE(wave.GetOnGoing());
  // A wrist below its shoulder breaks the wave off at once, and no end is flagged.
  EXPECT_EQ(at(0, -0.3f), "-");
}

TEST_F(BodyProvidersTest, ShakingNeedsBothWristsAboveTheSpeed) {
  ShakeInputProvider shake;
  // Each report carries one metric, so the provider has to keep the last speed of the other wrist.
  const auto report = [&](const char* metric, float speed) {
    engine::MotionMetricResult result;
    result.MutableMotionMetricScores().emplace_back().SetMetricType(metric);
    result.MutableMotionMetricScores().back().SetAggregatedFeatures(speed);
    shake.ProcessMetricsResult(result);
    return Frame(shake);
  };
  EXPECT_EQ(report("LeftWristSpeed", 4), "-");
  EXPECT_EQ(report("RightWristSpeed", 3), "-");
  EXPECT_EQ(report("RightWristSpeed", 5), "SO");
  EXPECT_EQ(report("LeftAnkleSpeed", 0), "O");
  // The value is the mean of the last speeds, (4 + 5) / 2; the ankle's report has not touched it.
  EXPECT_EQ(shake.GetValue(), 4.5f);
  EXPECT_EQ(report("LeftWristSpeed", 0), "E");
  // The right wrist's speed of 5 is still remembered, so the change of mode starts the input
  // without a new report.
  shake.shakeMode = ShakeInputProvider::ShakeMode::RightArm;
  EXPECT_EQ(Frame(shake), "SO");
}

}  // namespace
}  // namespace orvessa::input
