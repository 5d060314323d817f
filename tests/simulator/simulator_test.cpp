/*
 * Runs the simulated engine end to end: a patient is posed or told to move, time advances, and the
 * events the engine publishes are compared with what the body did. Listen starts an engine with
 * the chosen components, subscribes to every known event type and gathers the events in one list,
 * which All, Last, Series and Metric search. Tests that need an exact stretch of time clear that
 * list first. Keyboard steering is checked on the patient directly, and the last tests go below
 * the components and talk to the SDK through a Client.
 */
#include "support/simulator_test.h"

#include "engine/messages/action_detection.h"
#include "engine/messages/frame_meta.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/holistic_pose3d_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/key_point_pose3d_result.h"
#include "engine/messages/motion_metric_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "engine/messages/pose_presence_result.h"
#include "engine/schema/event_registry.h"
#include "platform/device/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/input_field.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/camera_components.h"
#include "pose/descriptors/face_components.h"
#include "pose/descriptors/hand_components.h"
#include "pose/descriptors/motion_components.h"
#include "pose/descriptors/presence_components.h"
#include "support/math_matchers.h"
#include "util/math_utils.h"

namespace orvessa::simulator {
namespace {

using namespace engine;
using namespace pose;
using test::Near;
using ::testing::ElementsAre;

// One engine with nearly every analytic the tests read. The second metrics component gets a name
// of its own beside the first, because the two run with different configurations.
void BuildEverything(SceneObject& root) {
  root.Add<TavrinComponentController>();
  root.Add<HolisticPose3DAnalytics>();
  root.Add<Pose2DAnalytics>().poseTrackerMode = Pose2DAnalytics::PoseTrackerModeType::TWO_PERSON;
  root.Add<Pose3DAnalytics>();
  root.Add<PosePresenceAnalytics>().posePresenceMaxChangeFrequency = 0.1;
  root.Add<MultiPoseInterferenceAnalytics>();
  root.Add<HandPose2dDetectorAnalytics>();
  root.Add<HandPoseAnalytics>();
  root.Add<FacePose2dDetectorAnalytics>();
  root.Add<FaceMeshDetectorAnalytics>();
  root.Add<PoseMetricsAnalytics>().metricsConfig = "metrics.body.modelconfigjson";
  auto& hand = root.Add<PoseMetricsAnalytics>();
  hand.ComponentName = "hand";
  hand.metricsConfig = "metrics.hand.modelconfigjson";
}

class SimulatedEngineTest : public test::SimulatorTest {
 protected:
  // Subscribes to all event types by their id. The short run and the clear afterwards remove what
  // was published during the start, so counts in the tests begin at zero.
  void Listen(const Template& controller) {
    TavrinComponentController& running = StartEngine(controller);
    for (const auto& [id, type] : TavrinComponentUtils::EventIdToTypeLookup()) {
      // Retained because the reference is good for the callback only, while the tests read the
      // events much later.
      running.Subscribe(type, [this](const PublicEvent& event) { events.push_back(Retain(event)); });
    }
    RunFor(0.1);
    events.clear();
  }

  // The pointers lead into the retained events: more events may arrive without harm, but clearing
  // the list ends them.
  template <class T>
  std::vector<const T*> All() const {
    std::vector<const T*> all;
    for (const auto& event : events) {
      if (const T* each = event->As<T>()) all.push_back(each);
    }
    return all;
  }
  template <class T>
  const T& Last() const {
    const auto all = All<T>();
    // With no such event the index wraps round to a huge number and at throws, so the test fails
    // instead of reading past the end.
    return *all.at(all.size() - 1);
  }
  // One value for each event that carries the metric, in order of arrival, so the size also tells
  // the rate.
  std::vector<float> Series(std::string_view name) const {
    std::vector<float> values;
    for (const auto* result : All<MotionMetricResult>()) {
      for (const auto& score : result->MotionMetricScores()) {
        if (score.MetricType() == name) values.push_back(score.AggregatedFeatures());
      }
    }
    return values;
  }
  float Metric(std::string_view name) const {
    const auto values = Series(name);
    // NaN makes each comparison false, so a metric that was not published fails the check that
    // asks for it.
    return values.empty() ? NAN : values.back();
  }

  std::vector<PublicEventPtr> events;
};

TEST_F(SimulatedEngineTest, MetricsGiveBackTheGeometryOfTheBody) {
  // Without noise the measured values can be held to a tolerance of 0.002.
  Patient().ability.sensorNoise = 0;
  Listen(BuildEverything);
  // Holds a posture, gives the metrics half a second to settle on it, then compares the latest
  // value of each. The unit lets a table be written in degrees and compared in radians.
  const auto expect = [&](const Posture& posture, std::vector<std::pair<const char*, float>> values, float unit) {
    Patient().Hold(posture);
    RunFor(0.5);
    for (const auto& [name, value] : values) EXPECT_NEAR(Metric(name), value * unit, 2e-3) << name;
  };

  // Turns come back with the opposite sign: a hip turn of -10 is reported as a rotation of 10.
  Posture angles{.hipTurn = -10, .trunkTurn = 30, .lean = 12};
  angles.arms.left = {.elevation = 70, .elbow = 45};
  angles.arms.right = {.elevation = 120, .azimuth = 60, .elbow = 105};
  angles.hands.left[Digit::Ring] = {.base = 102, .middle = 35};
  angles.hands.right[Digit::Index] = {.base = 20, .middle = 80};
  expect(angles,
         {{"LeftElbowFlexion", 45},
          {"RightElbowFlexion", 105},
          {"HipLineRotation", 10},
          {"LeftRingFingerBendingAngleBase", 102},
          {"LeftRingFingerBendingAngleTip", 35},
          {"RightIndexFingerBendingAngleBase", 20},
          {"RightIndexFingerBendingAngleTip", 80},
          {"RightLittleFingerBendingAngleBase", 8}},
         kDegToRad);
  // Turning the trunk alone moves the shoulder line and leaves the hips at 0.
  expect({.trunkTurn = 25}, {{"ShoulderLineRotation", -25}, {"HipLineRotation", 0}}, kDegToRad);

  // Abduction is the arm's angle in the trunk's frontal plane, and side bend the trunk's in the body's: an arm raised
  // forward abducts next to nothing, and neither a bow nor a turn of the hips adds to a side bend.
  const auto inFrontalPlane = [](float elevation, float azimuth) {
    // Projects the raised arm on the frontal plane. With azimuth 0 the elevation comes back
    // unchanged; for 120 and 60 it is atan2(0.433, -0.5), about 139 degrees.
    return std::atan2(std::sin(elevation * kDegToRad) * std::cos(azimuth * kDegToRad), std::cos(elevation * kDegToRad));
  };
  Posture side{.hipTurn = 20, .lean = 12};
  side.arms.left = {.elevation = 70, .azimuth = 0};
  side.arms.right = {.elevation = 120, .azimuth = 60};
  expect(side,
         {{"TorsoBending", -12 * kDegToRad},
          {"LeftShoulderAbduction", 70 * kDegToRad},
          {"RightShoulderAbduction", inFrontalPlane(120, 60)}},
         1);
  Posture forward{.lean = -8, .bow = 35};
  forward.arms.left = {.elevation = 75, .azimuth = 90};
  forward.arms.right = {.elevation = 50, .azimuth = 85};
  expect(forward, {{"TorsoBending", 8 * kDegToRad}}, 1);
  // The shoulder comes forward with the arm, which turns the shoulder line a little.
  EXPECT_LT(Metric("LeftShoulderAbduction"), 8 * kDegToRad);
  EXPECT_LT(Metric("RightShoulderAbduction"), 8 * kDegToRad);

  Posture lengths;
  // Left arm straight out, right arm straight up: the arm's length of 0.56 then stands alone in
  // most of the distances below. The wrists lie 0.94 apart sideways, the 0.38 between the
  // shoulders plus one arm, and 0.56 apart in height.
  lengths.arms.left = {.elevation = 90, .azimuth = 0, .elbow = 0};
  lengths.arms.right = {.elevation = 180, .azimuth = 0, .elbow = 0};
  lengths.hands.left[Digit::Index] = {.base = 54, .middle = 46, .pinch = 1};
  expect(lengths,
         {{"LeftHandReach", 0},
          {"RightHandReach", 0.56f},
          {"RightWristAboveShoulder", 0.56f},
          {"LeftHandLateralDeviation", 0.56f},
          {"LeftWristOutsideShoulder", 0.56f},
          {"RightWristOutsideShoulder", 0},
          {"LeftWristAboveHip", 0.5f},
          {"LeftWristAboveFloor", 1.395f},
          {"WristDistance", std::hypot(0.94f, 0.56f)},
          {"LeftWristLeftShoulderDistance", 0.15f},
          {"LeftWristRightShoulderDistance", 0.15f * 0.94f / 0.56f},
          {"BilateralCoordination", 0.28f},
          {"LeftWristSpeed", 0},
          {"RightAnkleSpeed", 0},
          {"LeftMiddleFingerSpeed", 0},
          {"LeftThumbIndexFingerDistance", 0.007f}},
         1);
  EXPECT_GT(Metric("LeftThumbIndexFingerKnuckleDistance"), Metric("LeftThumbIndexFingerDistance"));
  EXPECT_GT(Metric("LeftThumbKnuckleIndexFingerDistance"), Metric("LeftThumbIndexFingerDistance"));
  // The right hand is not pinching and serves as contrast to the 0.007 on the left.
  EXPECT_GT(Metric("RightThumbIndexFingerDistance"), 0.09f);
  EXPECT_GT(Metric("RightThumbMiddleFingerDistance"), 0.09f);

  for (int frame = 0; frame < 30; ++frame) {
    // Shifts the whole body by 1.5 * kFrame each frame, a speed of 1.5. The ankle shows it, but
    // the wrist reads 0, since it does not move relative to the body.
    Patient().Hold(Posture{.sideways = float(frame * 1.5 * kFrame)});
    Step();
  }
  EXPECT_NEAR(Metric("LeftAnkleSpeed"), 1.5f, 1e-2);
  EXPECT_NEAR(Metric("LeftWristSpeed"), 0, 1e-2);
}

TEST_F(SimulatedEngineTest, MovementsCrossTheThresholdsThatGamesJudgeBy) {
  Listen(BuildEverything);
  RunFor(1);
  // The values at rest have to stay low, or the thresholds passed below would prove nothing.
  for (const char* calm : {"RightWristSpeed", "RightMiddleFingerSpeed", "RightHandShaking", "RightFingersClenched"}) {
    EXPECT_LT(Metric(calm), 0.25f) << calm;
  }
  Move("shake", 1.5);
  EXPECT_GT(Metric("RightWristSpeed"), 3);
  EXPECT_GT(Metric("RightHandShaking"), 0.5f);
  Move("fist", 1.5);
  EXPECT_GT(Metric("RightFingersClenched"), 0.7f);
  Move("crouch", 2);
  EXPECT_LT(Metric("LeftWristAboveFloor"), 0.3f);
  Move("shake+step-out", 3);
  // The hand still shakes, but the patient has left the view. The metric then comes as 0; had it
  // stopped coming, the last value would not be 0.
  EXPECT_EQ(Metric("RightWristSpeed"), 0);
}

TEST_F(SimulatedEngineTest, AHealthyClimbIsWellFormedAndAWeakOneIsNot) {
  Listen(BuildEverything);
  // Three seconds to get into the movement, then the list is cleared, so the series cover 11
  // seconds of steady climbing and nothing of the start.
  const auto climb = [&](Ability ability) {
    Patient().ability = ability;
    Move("climb", 3);
    events.clear();
    RunFor(11);
  };
  climb(Ability::Good());
  EXPECT_LT(std::ranges::min(Series("LeftElbowFlexion")), 45 * kDegToRad);
  EXPECT_GT(std::ranges::max(Series("LeftElbowFlexion")), 105 * kDegToRad);
  EXPECT_GT(std::ranges::max(Series("LeftHandReach")), 0.45f);
  EXPECT_LT(std::ranges::max(Series("LeftHandLateralDeviation")), 0.3f);
  EXPECT_LT(std::ranges::max(Series("LeftWristSpeed")), 1.5f);
  // Five values a second over 11 seconds.
  EXPECT_EQ(Series("BilateralCoordination").size(), 55u);
  EXPECT_LT(util::MathUtils::IQR(Series("BilateralCoordination")), 0.06f);

  climb(Ability::Weak());
  EXPECT_LT(std::ranges::max(Series("LeftElbowFlexion")), 105 * kDegToRad);
  // The weak patient's left hand falls short of the right by more than 0.05, so the difference
  // between the sides shows in the results.
  EXPECT_LT(std::ranges::max(Series("LeftHandReach")), std::ranges::max(Series("RightHandReach")) - 0.05f);
}

TEST_F(SimulatedEngineTest, ThePlayerAppearsAsInAMirrorInEitherOrientation) {
  Patient().ability.sensorNoise = 0;
  // 0.28 aside at a distance of 2.8 is a tenth, and the lowered hip lies a tenth below the centre
  // as well, so one number serves for both axes.
  Patient().Hold(Posture{.sideways = 0.28f, .distance = 2.8f, .hipDrop = 0.175f});
  Listen(BuildEverything);
  for (Orientation orientation : {Orientation::Portrait, Orientation::LandscapeLeft}) {
    Device::SetOrientation(orientation);
    RunFor(0.1);
    const auto& result = Last<KeyPointPose2dResult>();
    const Vector2 screen = Device::ScreenSize().ToFloat();
    const float tenth = 0.1f * 0.625f * std::max(screen.x, screen.y);
    // The player's step aside is negative in the world and yet lands right of the centre on the
    // screen: that is the mirror. The left hip itself lies 0.1 from the middle of the hips.
    EXPECT_THAT(result[0].InCoordinates(CoordinateSystem::World, *result.Camera())->GetPosition(Joint::LeftHip),
                Near(Vector3{-0.18f, -0.28f, 2.8f}));
    EXPECT_THAT(result[0].InCoordinates(CoordinateSystem::Screen, *result.Camera())->GetPosition(Joint::Hip).XY(),
                Near(screen / 2 + Vector2{tenth, -tenth}, 2));
  }
}

TEST_F(SimulatedEngineTest, PresenceAndInterferenceFollowWhoIsInView) {
  Listen(BuildEverything);
  const auto interference = [&] { return Last<MultiPoseInterferenceIndicatorResult>().ForPerson(0)->Interference(); };
  RunFor(0.5);
  EXPECT_TRUE(Last<PosePresenceResult>().AnyValidPose());
  // A visitor at 0.8 is already seen as a second person but does not yet count as interfering; the
  // full movement does.
  Move("visitor:0.8", 4);
  EXPECT_EQ(Last<KeyPointPose2dResult>().Count(), 2);
  EXPECT_LT(interference(), 1);
  Move("visitor", 4);
  EXPECT_GE(interference(), 2);
  const auto& holistic = Last<HolisticPose3DResult>();
  EXPECT_TRUE(holistic[0].LeftHand()->IsLeftHand() && holistic[0].RightHand()->IsRightHand() && holistic[0].HasFace());
  // The player's whole face mesh and a visitor's named face landmarks, with a quarter of the buffer to spare.
  EXPECT_LT(holistic.ToByteArray().size(), kEventCallbackBufferSize * 3 / 4);

  Device::SetOrientation(Orientation::LandscapeLeft);
  Move("step-forward", 4);
  EXPECT_TRUE(Last<PosePresenceResult>().AnyValidPose());
  // Close enough to the camera that the legs leave the picture, which is given as the reason the
  // pose is not valid.
  Move("walk-closer:0.6", 2);
  EXPECT_LT(interference(), 1);
  EXPECT_EQ(Last<PosePresenceResult>()[0].Reason(), PoseNotFoundReason::LegsNotVisible);
  Move("step-out", 4);
  EXPECT_FALSE(Last<PosePresenceResult>().AnyPoseFound());
  EXPECT_FALSE(Last<KeyPointPose2dResult>().HasPoses() || Last<HandPoseResult>().HasPoses());
  // With nobody in view results still arrive, only empty, so the last of them belongs to the very
  // last frame.
  EXPECT_EQ(Last<KeyPointPose2dResult>().Timestamp(), events.back()->Timestamp());
  // Finds both results by address in the list, to show that the 2D pose arrives after the hand
  // pose.
  EXPECT_GT(std::ranges::find(events, &Last<KeyPointPose2dResult>(), &PublicEventPtr::get),
            std::ranges::find(events, &Last<HandPoseResult>(), &PublicEventPtr::get));
}

TEST_F(SimulatedEngineTest, OnlyComponentsThatAreLoadedAndFedPublishAtTheirRate) {
  // The other components are loaded without all the ones they stand beside in BuildEverything, and
  // the 2D pose is the only one that publishes.
  Listen([](SceneObject& root) {
    root.Add<TavrinComponentController>();
    root.Add<Pose2DAnalytics>().poseTargetFPS = 12;
    root.Add<HolisticPose3DAnalytics>();
    root.Add<HandPoseAnalytics>();
    root.Add<PoseReliabilityAnalytics>();
  });
  // Stops the app's scaled time; the engine has to go on regardless.
  Time::SetScale(0);
  Move("visitor", 5);
  // 12 a second over 5 seconds. The total is the same, so no other component has sent anything.
  EXPECT_EQ(All<KeyPointPose2dResult>().size(), 60u);
  EXPECT_EQ(events.size(), 60u);
  // The visitor is in view, but two people are reported only when the tracker is set to that mode.
  EXPECT_EQ(Last<KeyPointPose2dResult>().Count(), 1);

  Simulator().Camera().PauseCameraSession();
  RunFor(1);
  EXPECT_EQ(events.size(), 60u);
}

TEST_F(SimulatedEngineTest, InAHandGameThePatientShowsThePreferredHandAsFramingWantsIt) {
  Listen([](SceneObject& root) {
    root.Add<TavrinComponentController>();
    root.Add<HandPalmDetectorAnalytics>();
    root.Add<HandPoseAnalytics>().handPosePreferredHandedness =
        HandPoseAnalytics::HandPosePreferredHandednessType::LEFT;
    root.Add<PoseActionDetectorAnalytics>().actionDetectorConfig = "action.open-close.modelconfigjson";
  });
  // Closing and then opening the hand gives the two state changes read below.
  Move("fist", 1);
  Move("rest", 1);
  ASSERT_EQ(Last<HandPoseResult>().Count(), 1);
  const auto hand = Last<HandPoseResult>().LeftHand();
  ASSERT_TRUE(hand);
  // Two offsets across the palm, from the wrist to the little and to the index finger; their cross
  // product stands at right angles to the palm and must point forward to within 5 degrees.
  const Vector3 normal = Cross(*hand->TryGetOffset({Joint::LeftWrist, Joint::LeftLittleFingerBaseKnuckle}),
                               *hand->TryGetOffset({Joint::LeftWrist, Joint::LeftIndexFingerBaseKnuckle}));
  EXPECT_LT(Angle(normal, Vector3::Forward()), 5);
  EXPECT_GT(hand->GetPosition(Joint::LeftWrist).z, -1);

  std::vector<std::string> states;
  for (const auto* action : All<ActionDetection>()) states.push_back(action->StateChange()->CurrentActionState());
  EXPECT_THAT(states, ElementsAre("closed", "open"));
  // Until now the preferred left hand was the only one shown; asking for the right adds it.
  Move("right-show-hand", 2);
  EXPECT_EQ(Last<HandPoseResult>().Count(), 2);
}

TEST_F(SimulatedEngineTest, ARecordingTakesThePatientsPlaceUntilItEnds) {
  Listen(BuildEverything);
  Simulator().Play(RecordedMotion::Parse("t,LeftWrist.x,LeftWrist.y,LeftWrist.z\n0,0,0,-2\n1,0.3,0,-2\n"));
  RunUntil([&] { return !Simulator().IsPlaying(); });
  // One second at 30 frames, with both ends counted.
  ASSERT_EQ(All<KeyPointPose3dResult>().size(), 31u);
  // Result 10 is a third of a second in, so the wrist has covered a third of the 0.3.
  EXPECT_THAT((*All<KeyPointPose3dResult>()[10])[0].GetPosition(Joint::LeftWrist), Near(Vector3{0.1f, 0, -2}));
  RunFor(0.1);
  // Past the recording's end the wrist is no longer at -2 but back where the patient's own body
  // holds it.
  EXPECT_LT(Last<KeyPointPose3dResult>()[0].GetPosition(Joint::LeftWrist).z, -2.5f);
}

TEST_F(SimulatedEngineTest, KeysSteerWhatTheArmsAreDoingAndLeaveOtherSteeringAlone) {
  // The step after each push lets the frame take in the key, so the patient can be read straight
  // away.
  const auto key = [](Key which, bool down) {
    Input::Push(KeyEvent{which, down});
    Step();
  };
  Patient().Set(Movement::Wave);
  key(Key::Left, true);
  EXPECT_EQ(Patient().Asked(Movement::Lean), -1);
  // The left arrow is still held. Pressing V hands it over from the lean to the handlebar, and the
  // lean returns to 0.
  key(Key::V, true);
  EXPECT_EQ(Patient().Asked(Movement::Lean), 0);
  EXPECT_EQ(Patient().Asked(Movement::Handlebar), -1);
  key(Key::V, false);
  EXPECT_EQ(Patient().Asked(Movement::Drive), 0);
  // The wave was set by the test and not by a key, so letting go of keys leaves it running.
  EXPECT_EQ(Patient().Asked(Movement::Wave), 1);
}

TEST_F(SimulatedEngineTest, TheArrowsMoveAHeldOutHandThatStaysWhereTheyLeaveIt) {
  const auto key = [](Key which, bool down) {
    Input::Push(KeyEvent{which, down});
    Step();
  };
  key(Key::B, true);
  key(Key::Right, true);
  RunFor(1);
  key(Key::Right, false);
  // The hand moves at about 0.35 a second, as the later checks show, so one second lands well
  // between the two bounds.
  const float moved = Patient().Asked(Movement::Steer);
  EXPECT_GT(moved, 0.2f) << "it moves while the arrow is held";
  EXPECT_LT(moved, 0.6f) << "but not at once to the end of its reach";
  RunFor(1);
  EXPECT_EQ(Patient().Asked(Movement::Steer), moved) << "and stays where it was left";
  key(Key::Down, true);
  RunFor(2);
  key(Key::Down, false);
  key(Key::Up, true);
  RunFor(1);
  key(Key::Up, false);
  // Two seconds down is about -0.7, and one second up brings back half of it.
  EXPECT_NEAR(Patient().Asked(Movement::Lift), -0.35f, 0.02f) << "back up as far as it went down";
  key(Key::Up, true);
  // At that rate 8 seconds would go far past the end; the value stops at 1.
  RunFor(8);
  EXPECT_EQ(Patient().Asked(Movement::Lift), 1) << "within its reach";
  key(Key::Up, false);
  Patient().Set(Movement::Steer, -0.5f);
  key(Key::Left, true);
  RunFor(0.5);
  key(Key::Left, false);
  // Starts from the -0.5 set by the test and adds half a second to the left, 0.175.
  EXPECT_NEAR(Patient().Asked(Movement::Steer), -0.675f, 0.02f) << "on from where other steering put it";
  key(Key::B, false);
  EXPECT_EQ(Patient().Asked(Movement::Steer), 0) << "a hand no longer held out comes back";
}

TEST_F(SimulatedEngineTest, TypingIntoAFieldLeavesThePatientAlone) {
  SceneObject& canvas = Scene::Create("Canvas");
  canvas.Add<Canvas>();
  // The focus has to be there before the keys are pushed, so that the field takes them.
  AddUiChild(canvas, "Address").Add<InputField>().Focus();
  // The checks below name what these keys must leave alone here: the patient's range, stepping out
  // and climbing.
  for (Key key : {Key::Minus, Key::End, Key::Q}) Input::Push(KeyEvent{key, true});
  Step();
  EXPECT_EQ(Patient().ability.range, Ability::Good().range);
  EXPECT_EQ(Patient().Asked(Movement::StepOut), 0);
  EXPECT_EQ(Patient().Asked(Movement::Climb), 0);
}

TEST_F(SimulatedEngineTest, TheCameraPublisherDescribesEveryFrame) {
  Listen([](SceneObject& root) {
    root.Add<TavrinComponentController>();
    root.Add<CameraPublisher>();
  });
  RunFor(1);
  // One description for each camera frame of the second.
  ASSERT_EQ(All<FrameMeta>().size(), 30u);
  EXPECT_TRUE(Last<FrameMeta>().Camera()->IsFrontCamera());
}

/// Talks to the SDK directly, as the app's runtime does.
struct Client : SdkRuntimeCallbacks {
  explicit Client(TavrinSdk& sdk) : runtime(sdk.CreateComponentRuntime(*this)) {}

  // Loads and reconfigurations write into the same list, so it gives the answers in the order of
  // the calls.
  void OnLoaded(const std::string&, bool success) override { answers.push_back(success); }
  void OnConfigured(const std::string&, bool success) override { answers.push_back(success); }
  // Called off the main thread, with the event in the first length bytes of the shared buffer.
  // They are copied out because later events are written to the same place.
  void OnEvent(const std::string&, int length) override {
    EXPECT_NE(std::this_thread::get_id(), mainThread);
    received.emplace_back(buffer.begin(), buffer.begin() + length);
  }

  // Taken while the client is being built, which happens on the test's own thread.
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<bool> answers;
  std::vector<Bytes> received;
  Bytes buffer = Bytes(kEventCallbackBufferSize);
  // Declared last, so it is created after the buffer and lists it reports into and destroyed
  // before them.
  std::unique_ptr<SdkComponentRuntime> runtime;
};

TEST_F(SimulatedEngineTest, BadLoadsAndSubscriptionsAreRefused) {
  Client client(Simulator());
  const std::string pose(Pose2DAnalytics::Identifier), metrics(PoseMetricsAnalytics::Identifier);
  client.runtime->Load("no.such.Component", "", "{}");
  client.runtime->Load(pose, "", "[");
  client.runtime->Load(pose, "", R"({"a.PoseTargetFPS":"fast"})");
  client.runtime->Load(metrics, "", R"({"a.MetricsConfig":"unknown"})");
  // Refused because the component has not been loaded yet; the same call succeeds once it is.
  client.runtime->Reconfigure(pose, "", "{}");
  client.runtime->Load(pose, "", "{}");
  client.runtime->Load(pose, "", "{}");
  client.runtime->Reconfigure(pose, "", "{}");
  // In order: unknown component, broken JSON, text where a number belongs, unknown configuration,
  // reconfiguring too early, a good load, a second load of the same component, and a good
  // reconfiguration.
  EXPECT_THAT(client.answers, ElementsAre(false, false, false, false, false, true, false, true));
  EXPECT_EQ(client.runtime->Subscribe("no.such.Event", client.buffer), -1);
}

TEST_F(SimulatedEngineTest, TheSameSeedSendsTheSameBytesInTheSameFrames) {
  const auto run = [&](std::uint64_t seed) {
    // Each run starts from a fresh process state and a newly installed simulator, so nothing but
    // the seed can differ.
    RestartProcess();
    simulator::Simulator& simulator = Simulator::Install(seed);
    Client client(simulator);
    client.runtime->Load(std::string(Pose2DAnalytics::Identifier), "", "{}");
    client.runtime->Subscribe(std::string(KeyPointPose2dResult::kEventId), client.buffer);
    client.runtime->Start();
    simulator.Patient().Set(Movement::Climb);
    for (std::size_t frame = 1; frame <= 120; ++frame) {
      Step();
      // One event every second frame: whole-number division gives 0 after frame 1, and 1 after
      // frames 2 and 3.
      EXPECT_EQ(client.received.size(), frame / 2);
    }
    client.runtime->Pause();
    // Paused, so ten more frames add nothing to the 60.
    Step(10);
    EXPECT_EQ(client.received.size(), 60u);
    return client.received;
  };
  EXPECT_EQ(run(1), run(1));
  // Guards the line above, which would also pass if the seed had no influence.
  EXPECT_NE(run(1), run(2));
}

}  // namespace
}  // namespace orvessa::simulator
