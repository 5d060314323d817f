/*
 * Feeds hand poses, action detections, motion metrics and match results straight to the hand input
 * providers and checks the flags or raw data that come out. See builds a hand and delivers it as
 * readings without running a frame, while Frame and Frames advance time and then update the
 * provider. Keeping the two apart lets a test tell what is counted in readings, such as a pinch or
 * a press, from what is timed, such as the end of pointing. A provider keeps its state between
 * steps, so the expectations within a test depend on their order.
 */
#include "engine/messages/action_detection.h"
#include "engine/messages/hand_match_result.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/motion_metric_result.h"
#include "input/provider_test.h"
#include "input/providers/hand/finger_pinch_input_provider.h"
#include "input/providers/hand/finger_point_input_provider.h"
#include "input/providers/hand/finger_press_input_provider.h"
#include "input/providers/hand/hand_match_input_provider.h"

namespace orvessa::input {
namespace {

using enum engine::LandmarkDefinition;
using ::testing::ElementsAre;
using Pinch = FingerPinchInputData::PinchType;
using Press = FingerPressInputData::PressType;

class HandProvidersTest : public ProviderTest {
 protected:
  /// An open right hand with the wrist at (0, 0, 1), but for the joints given.
  static void See(MotionInputProvider& provider, test::Joints changes, int times = 1) {
    std::map<LandmarkDefinition, Vector3> hand{{RightWrist, {}},
                                               {RightThumbTip, {0.1f, 0.05f}},
                                               {RightIndexFingerBaseKnuckle, {0.02f, 0.08f}},
                                               {RightIndexFingerTip, {0.02f, 0.16f}},
                                               {RightMiddleFingerBaseKnuckle, {0, 0.08f}},
                                               {RightMiddleFingerTip, {0, 0.16f}},
                                               {RightRingFingerBaseKnuckle, {-0.02f, 0.08f}},
                                               {RightRingFingerTip, {-0.02f, 0.16f}},
                                               {RightLittleFingerBaseKnuckle, {-0.04f, 0.08f}},
                                               {RightLittleFingerTip, {-0.04f, 0.16f}}};
    // The given joints are relative to the wrist like the defaults and replace them by name, so
    // each joint is delivered once.
    for (const auto& [name, position] : changes) hand[name] = position;
    test::Joints joints;
    // The shift comes after the replacement, so that a test's own positions move one metre forward
    // with the rest of the hand.
    for (const auto& [name, position] : hand) joints.emplace_back(name, position + Vector3::Forward());

    engine::HandPoseResult result;
    result.SetCamera(test::PlainCamera());
    result.SetHandsLandmarks(test::BlockAt(joints, {.handedness = engine::Handedness::Right}));
    for (int i = 0; i < times; ++i) provider.ProcessHandPoseResult(*test::Delivered(result));
  }
};

TEST_F(HandProvidersTest, ANaivePinchIsConfirmedHeldAndReleasedByCounts) {
  SpecificFingerPinchProvider index;
  index.mainProvider = std::make_shared<FingerPinchInputProvider>();
  index.mainProvider->mode = FingerPinchInputProvider::Mode::PinchNaive;
  index.pinchType = Pinch::Index;
  // The thumb tip stands the given distance beside the index tip but half a metre off in depth, so
  // the naive mode has to find the pinch without counting depth.
  const auto gap = [&](float metres, int results) {
    See(*index.mainProvider, {{RightThumbTip, {0.02f + metres, 0.16f, 0.5f}}}, results);
    return Frames(index, 2);
  };
  EXPECT_EQ(gap(0.03f, 3), "- -");
  EXPECT_EQ(gap(0.03f, 1), "SOP O");
  EXPECT_EQ(gap(0.05f, 10), "O O");
  // Results without a hand do not count towards the release: it still takes six readings at 0.08
  // afterwards, the first five of which leave the pinch held.
  for (int i = 0; i < 10; ++i) index.mainProvider->ProcessHandPoseResult(engine::HandPoseResult());
  EXPECT_EQ(gap(0.08f, 5), "O O");
  EXPECT_EQ(gap(0.08f, 1), "E -");

  // The thumb is 0.005 from the middle tip and 0.015 from the index tip, both closer than the 0.03
  // that pinched before, so the nearer finger has to win.
  See(*index.mainProvider, {{RightThumbTip, {0.005f, 0.16f}}}, 4);
  EXPECT_TRUE(index.mainProvider->GetRaw<FingerPinchInputData>()->IsRightMiddlePinched());
}

TEST_F(HandProvidersTest, AnActionSetsItsHandsPinchAtOnce) {
  FingerPinchInputProvider pinch;
  const auto data = pinch.GetRaw<FingerPinchInputData>();
  for (const auto& [state, finger] :
       {std::pair{"closed", Pinch::Index}, {"ring_finger_pinch", Pinch::Ring}, {"other", Pinch::None}}) {
    // The detection goes in first without a hand and then with the left one, and the right hand
    // has to stay at None. The last state, "other", clears the ring pinch left by the round
    // before.
    engine::ActionDetection detection;
    detection.MutableStateChange().SetCurrentActionState(state);
    pinch.ProcessActionDetection(detection);
    detection.SetHandedness(engine::Handedness::Left);
    pinch.ProcessActionDetection(detection);
    EXPECT_EQ(data->Pinch(missions::Handedness::Left), finger);
    EXPECT_EQ(data->Pinch(missions::Handedness::Right), Pinch::None);
  }
}

TEST_F(HandProvidersTest, ASmoothPointerDoesNotOvershootInALongFrame) {
  FingerPinchInputProvider pinch;
  See(pinch, {{RightIndexFingerBaseKnuckle, {-0.1f, 0.1f}}});
  // A smoothing step that grows with the frame time could pass its goal in so long a frame, so the
  // smooth position has to land exactly on the raw one.
  Frame(pinch, 0.3);
  const auto data = pinch.GetRaw<FingerPinchInputData>();
  // Keeps the equality below from holding merely because both positions are still zero.
  EXPECT_GT(data->RightRawPointerScreenPos.x, 100);
  EXPECT_EQ(data->RightSmoothPointerScreenPos, data->RightRawPointerScreenPos);
  EXPECT_THAT(data->RightPointerScreenPos(), test::Near(data->RightRawPointerScreenPos / 4));
}

TEST_F(HandProvidersTest, PressesAreDebouncedAndSuppressedWhileTheHandShakes) {
  FingerPressInputProvider press;
  // The reference is taken once and read after each delivery, so it relies on the provider
  // changing its data in place.
  const auto& pressed = press.GetRaw<FingerPressInputData>()->RightHandPresses;
  const test::Joints down{{RightThumbTip, {0.03f, 0.05f}}, {RightRingFingerTip, {-0.02f, 0.11f}}};
  See(press, down, 3);
  EXPECT_THAT(pressed, ElementsAre());
  See(press, down);
  EXPECT_THAT(pressed, ElementsAre(Press::Thumb, Press::Ring));
  See(press, {{RightThumbTip, {0.05f, 0.05f}}, down[1]});
  EXPECT_THAT(pressed, ElementsAre(Press::Ring)) << "a fresh press is undone by one reading";

  engine::MotionMetricResult metrics;
  metrics.MutableMotionMetricScores().emplace_back().SetMetricType("RightHandShaking");
  metrics.MutableMotionMetricScores().back().SetAggregatedFeatures(0.6f);
  press.ProcessMetricsResult(metrics);
  // Both fingers are posed as pressed, yet during the shaking these readings count against a
  // press: four of them pressed the thumb before and now do not, and a fifth clears the ring
  // finger.
  See(press, down, 4);
  EXPECT_THAT(pressed, ElementsAre(Press::Ring));
  See(press, down);
  EXPECT_THAT(pressed, ElementsAre());
}

TEST_F(HandProvidersTest, PointingSurvivesAShortPause) {
  FingerPointInputProvider point;
  point.minThresholdForPoint = 0.01f;
  const test::Joints curled{
      {RightMiddleFingerTip, {0, 0.05f}}, {RightRingFingerTip, {0, 0.05f}}, {RightLittleFingerTip, {0, 0.05f}}};
  See(point, curled);
  EXPECT_EQ(Frames(point, 2, 0.1), "SO O");
  // An open hand for 0.2 seconds does not end the pointing, and the curled reading after it starts
  // the allowance anew. The last open spell therefore shows two more held frames before the end
  // comes in its third.
  See(point, {});
  EXPECT_EQ(Frames(point, 2, 0.1), "O O");
  See(point, curled);
  EXPECT_EQ(Frame(point, 0.1), "O");
  See(point, {});
  EXPECT_EQ(Frames(point, 4, 0.1), "O O E -");
}

TEST_F(HandProvidersTest, ARepeatedMatchIsListedOnce) {
  HandMatchInputProvider matching;
  const auto report = [&](const char* id, engine::Symmetry side, bool matched) {
    engine::HandMatchResult result;
    engine::HandMatch& match = result.MutableHandMatches().emplace_back();
    match.MutableReferencePose().SetId(id);
    match.SetSymmetry(side);
    match.SetMatched(matched);
    matching.ProcessHandMatchResult(result);
  };
  const auto data = matching.GetRaw<HandMatchInputData>();
  for (const char* id : {"a", "a", "b"}) report(id, engine::Symmetry::Left, true);
  report("c", engine::Symmetry::Central, true);
  EXPECT_THAT(data->LeftHandMatches, ElementsAre("a", "b"));
  // One unmatched report is enough to remove a pose that was reported as matched twice, since it
  // was listed once.
  report("a", engine::Symmetry::Left, false);
  EXPECT_THAT(data->LeftHandMatches, ElementsAre("b"));
  EXPECT_THAT(data->RightHandMatches, ElementsAre());
}

}  // namespace
}  // namespace orvessa::input
