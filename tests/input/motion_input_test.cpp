/*
 * Exercises the MotionInput registry from both ends: engine messages go in through OnPublicEvent,
 * and values are read by key through static methods. Messages wait for the next frame, in which
 * the providers are updated first and then handed what has queued up. Probe records those calls in
 * order and returns whatever flags and values a test gives it. The static side reads the entries
 * registered last, so a test calls Register before it asks for a key. The final tests cover
 * components that move objects by an input, and the mapping between left and right keys.
 */
#include "input/motion/motion_input.h"

#include "engine/messages/action_detection.h"
#include "engine/messages/frame_meta.h"
#include "engine/messages/hand_pose_result.h"
#include "input/providers/body/climbing_input_data.h"
#include "input/providers/hand/hand_match_input_provider.h"
#include "input/transforms/set_position_with_input.h"
#include "support/math_matchers.h"
#include "support/pose_results.h"
#include "support/scene_test.h"

namespace orvessa::input {
namespace {

using ::testing::ElementsAre;

struct Probe : MotionInputProvider {
  std::vector<std::string> calls;
  std::vector<engine::MessageType> requested;
  bool start = false;
  Vector3 value;

  std::vector<engine::MessageType> RequestedEvents() const override { return requested; }
  void Update() override { calls.push_back("update"); }
  void ProcessPose3dResult(const engine::KeyPointPose3dResult& result) override {
    // A negative id throws before the call is recorded, so a failing pose leaves no trace in
    // calls.
    if (result.Uid() < 0) throw std::runtime_error("boom");
    calls.push_back(fmt::format("pose {}", result.Uid()));
  }
  void ProcessHandPoseResult(const engine::HandPoseResult&) override { calls.push_back("hands"); }
  void ProcessActionDetection(const engine::ActionDetection&) override { calls.push_back("action"); }
  // The cast needs the exact type, so a test has to pass a float such as 5.0f; a double would
  // throw.
  void Setup(const std::any& tuning) override { value.x = std::any_cast<float>(tuning); }
  bool GetStart() const override { return start; }
  float GetValue() const override { return value.x; }
  Vector3 GetVectorValue() const override { return value; }
};

class MotionInputTest : public test::SceneTest {
 protected:
  static MotionInput& Register(std::vector<MotionInput::InputEntry> entries) {
    return *Instantiate([&](SceneObject& root) {
              root.Add<MotionInput>().assignedInputs = entries;
            }).Find<MotionInput>();
  }
  static engine::KeyPointPose3dResult Pose(int uid) {
    engine::KeyPointPose3dResult result;
    result.SetUid(uid);
    return result;
  }
  std::vector<std::string> CallsOfNextFrame() {
    // Clearing first limits the result to a single frame, and it covers the first probe only.
    first->calls.clear();
    Step();
    return first->calls;
  }

  // The registry's entries share these pointers, so a test can change values after registering and
  // still read the calls once the component is gone.
  std::shared_ptr<Probe> first = std::make_shared<Probe>(), second = std::make_shared<Probe>();
};

TEST_F(MotionInputTest, ProvidersAreUpdatedAndThenGetTheOldestPoseOfEachKind) {
  MotionInput& registry = Register({{"Key", true, {first}}});
  const auto deliver = [&] {
    registry.OnPublicEvent(Pose(1));
    registry.OnPublicEvent(engine::ActionDetection());
    registry.OnPublicEvent(Pose(2));
    registry.OnPublicEvent(engine::FrameMeta());
    registry.OnPublicEvent(engine::HandPoseResult());
    registry.OnPublicEvent(engine::ActionDetection());
  };
  deliver();
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update", "pose 1", "action", "hands", "action"));
  // Pose 2 was dropped rather than put off, because pose 1 of the same kind came earlier. The hand
  // pose counts as another kind, and the limit does not touch the two actions.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update"));

  registry.processOnePosePerFrame = false;
  deliver();
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update", "pose 1", "action", "pose 2", "hands", "action"));
}

TEST_F(MotionInputTest, AFailingProviderLeavesLaterResultsForTheNextFrame) {
  MotionInput& registry = Register({{"Key", true, {first}}});
  registry.OnPublicEvent(Pose(-1));
  registry.OnPublicEvent(Pose(2));
  // The throw ends the handling for this frame. The failing pose is not tried again, and pose 2 is
  // kept for the next frame although the limit of one pose per frame is on.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update"));
  EXPECT_EQ(log.TakeErrors("boom"), 1);
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update", "pose 2"));
}

TEST_F(MotionInputTest, FlagsComeFromAnyProviderAndValuesFromTheFirst) {
  Register({{"Key", true, {first, second}},
            {"Empty", true, {}},
            {"Match", true, {std::make_shared<HandMatchInputProvider>()}}});
  second->start = true;
  second->value = {1, 1, 1};
  EXPECT_TRUE(MotionInput::GetStart("Key"));
  // The first probe holds 0 and the second 1, so a 0 rules out a sum or a maximum.
  EXPECT_EQ(MotionInput::GetValue("Key"), 0);
  MotionInput::Setup("Key", 5.0f);
  // Setup reaches both probes, giving 5 + 5; setting the first alone would give 5 + 1.
  EXPECT_EQ(first->value.x + second->value.x, 10);

  EXPECT_TRUE(MotionInput::GetRaw<HandMatchInputData>("Match"));
  EXPECT_FALSE(MotionInput::GetRaw<ClimbingInputData>("Match"));
  // One key has no providers and the other differs from a registered key in case only. Both read
  // as neutral values instead of failing.
  for (const char* key : {"Empty", "key"}) {
    EXPECT_FALSE(MotionInput::GetStart(key));
    EXPECT_EQ(MotionInput::GetValue(key), 0);
    EXPECT_EQ(MotionInput::GetVectorValue(key), Vector3{});
    EXPECT_FALSE(MotionInput::GetRaw<HandMatchInputData>(key));
  }
}

TEST_F(MotionInputTest, DisabledAndReplacedEntriesAreSubscribedButNotServed) {
  first->start = true;
  first->requested = engine::TypesOf<engine::HandPoseResult>();
  second->requested = engine::TypesOf<engine::ActionDetection, engine::HandPoseResult>();
  MotionInput& registry = Register({{"Off", false, {first}}, {"Key", true, {first}}, {"Key", true, {second}}});
  // Hand poses come first because the disabled and the replaced entry are counted too, in the
  // order of assignment; the second probe alone would put the action first. A type requested
  // several times is listed once.
  EXPECT_EQ(registry.RequestedEvents(), (engine::TypesOf<engine::HandPoseResult, engine::ActionDetection>()));
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre());
  EXPECT_FALSE(MotionInput::GetStart("Off") || MotionInput::GetStart("Key"));
}

TEST_F(MotionInputTest, TheRegistryOutlivesItsLevelUntilTheNextOneBegins) {
  first->start = true;
  MotionInput& registry = Register({{"Key", true, {first}}});
  // IsLive reads false while the registering component exists and true after its destruction, when
  // the old entries can still be read.
  EXPECT_FALSE(MotionInput::IsLive());
  registry.OnPublicEvent(Pose(1));
  registry.DestroyNow();
  EXPECT_TRUE(MotionInput::IsLive() && MotionInput::GetStart("Key"));

  Register({{"Other", true, {first}}});
  EXPECT_FALSE(MotionInput::IsLive() || MotionInput::GetStart("Key"));
  // The pose that was queued before the old component was destroyed reaches the provider through
  // the new one.
  EXPECT_THAT(CallsOfNextFrame(), ElementsAre("update", "pose 1"));
}

TEST_F(MotionInputTest, ObjectsFollowAnInputWithinTheirBounds) {
  first->value = {1, 0, 0};
  Register({{"LeftWristShoulderDelta", true, {first}}, {"LeftArmDirection", true, {first}}});
  const SceneObject& delta = Instantiate([](SceneObject& root) { root.Add<SetPositionWithInputDelta>(); });
  const SceneObject& direction =
      Instantiate([](SceneObject& root) { root.Add<SetPositionWithInputDirection>().min.x = -0.4f; });
  Step(1, 0.05);
  EXPECT_THAT(delta.LocalPosition(), test::Near(Vector3{0.26f, 0, 0}));
  // An input of 1 along x takes this object to the negative side, where it ends at min.x.
  EXPECT_THAT(direction.LocalPosition(), test::Near(Vector3{-0.4f, 0, 0}));
  Step(1, 0.2);
  // This step is four times as long yet adds the same 0.26; movement in proportion to time would
  // have reached 1.3.
  EXPECT_THAT(delta.LocalPosition(), test::Near(Vector3{0.52f, 0, 0}));
}

TEST(MotionInputDeclarationTest, KeysMapToTheirTwins) {
  using namespace MotionInputDeclaration;
  EXPECT_EQ(ToLeft(SteerSpaceShip), "SteerSpaceShipLeft");
  EXPECT_EQ(ToLeft(PressRightLittle), "PressRightLittle");
  EXPECT_EQ(ToRight(MoveLeft), "MoveRight");
  EXPECT_EQ(InvertHandedness(LeftWristPosition), "RightWristPosition");
  EXPECT_EQ(InvertHandedness(Defend), "Defend");
  // Each of these keys has its opposite directly behind it in kAll, so reordering kAll can break
  // this check.
  for (int ordinal : {17, 19, 41, 45, 51}) EXPECT_EQ(InvertHandedness(kAll[ordinal]), kAll[ordinal + 1]);
}

}  // namespace
}  // namespace orvessa::input
