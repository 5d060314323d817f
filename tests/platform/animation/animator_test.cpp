/*
 * Drives animation clips, controllers and a limb rig with fixed time steps and compares the joint
 * angles and positions that result. Clips are first sampled directly into a pose, without a scene.
 * The other tests give a controller to the animator of a small figure, set parameters or play
 * states, step the scene and then read the joints. Poses name their joints, so the figure's object
 * names must match the names used in the clips.
 */
#include "platform/animation/animator/animator.h"

#include "platform/animation/rig.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"

namespace orvessa::test {
namespace {

FigurePose Arm(float degrees) { return FigurePose().Rotate("LeftArm", {0, 0, degrees}); }
AnimationClip Holding(float degrees) { return AnimationClip::Still(Arm(degrees)); }

class Animators : public SceneTest {
 protected:
  static void Tenths(int count) { Step(count, 0.1); }
  // Gives a signed angle, so that a joint at -40 degrees does not read as 320.
  static float Angle(const SceneObject& joint) { return DeltaAngle(0, joint.LocalEulerAngles().z); }

  // The members build on each other in the order of declaration: the hips need the figure, and the
  // arms need the hips. The hips rest at a height of 1, which the position checks below count on.
  SceneObject& figure = Scene::Create("Figure");
  SceneObject& hips = figure.AddChild("Hips", {0, 1, 0});
  SceneObject& left = hips.AddChild("LeftArm");
  SceneObject& right = hips.AddChild("RightArm");
  Animator& animator = figure.Add<Animator>();
};

TEST(Clips, KeysSwingsMixesAndMirrorsAddUp) {
  AnimatorParameters parameters;
  parameters.Set("Speed", 1.5f);
  const AnimationClip once = AnimationClip::Once(2).Key(1, Arm(400), Ease::Linear);
  const AnimationClip loop = AnimationClip::Loop(1).Key(0.25f, Arm(10), Ease::Linear).Key(0.75f, Arm(30), Ease::Linear);
  const struct {
    AnimationClip clip;
    float progress;
    const char* joint;
    float degrees;
  } cases[] = {
      {once, 0.25f, "LeftArm", 200},
      {once, 0.9f, "LeftArm", 400},
      {once.Mirrored(), 0.25f, "RightArm", -200},
      {loop, 0.125f, "LeftArm", 15},
      {loop, 0.5f, "LeftArm", 20},
      {loop, 0.875f, "LeftArm", 25},
      {Holding(5).Swing("LeftArm", {0, 0, 20}, 0.5f), 0.25f, "LeftArm", -15},
      {AnimationClip::Mix(1, "Speed", {{0, Holding(99)}, {1, Holding(10)}, {3, loop}}), 0.5f, "LeftArm", 12.5f},
  };
  for (const auto& c : cases) {
    FigurePose pose;
    c.clip.Sample({c.progress, parameters}, pose);
    ASSERT_EQ(pose.Joints().size(), 1u);
    EXPECT_EQ(pose.Joints()[0].name, c.joint);
    EXPECT_NEAR(pose.Joints()[0].rotation.z, c.degrees, 1e-3) << "case " << &c - cases;
  }
  EXPECT_THROW(AnimationClip::Once(1).Key(2, {}), std::out_of_range);
}

TEST_F(Animators, ParametersDriveTransitionsAndFadesCanBeInterrupted) {
  AnimatorController controller;
  controller.AddState("Idle").To("Up", {When::True("IsUp"), When::Above("Speed", 1)}, 0.4f);
  controller.AddState("Up", Holding(80));
  controller.AddState("Down", Holding(-40));
  controller.FromAny("Down", {When::Triggered("Drop")}, 0.2f);
  animator.SetController(controller);

  // The parameter is set by hash and read by name, and both must reach the same value.
  animator.SetBool(Animator::StringToHash("IsUp"), true);
  EXPECT_TRUE(animator.GetBool("IsUp"));
  Tenths(2);
  // Both conditions must hold, and Speed has not passed 1 yet.
  EXPECT_EQ(animator.CurrentState(), "Idle");
  animator.SetFloat("Speed", 2);
  Tenths(2);
  EXPECT_NEAR(Angle(left), 40, 0.1);

  animator.SetTrigger("Drop");
  Tenths(1);
  EXPECT_FALSE(animator.GetBool("Drop"));
  // The new fade starts from the 40 degrees reached so far, not from the 80 of "Up": halfway from
  // 40 to -40 is 0. Taking the transition also used up the trigger.
  EXPECT_NEAR(Angle(left), 0, 0.1) << "halfway from the mixed pose";
  Tenths(1);
  EXPECT_NEAR(Angle(left), -40, 0.1);

  animator.CrossFade("Idle", 0.4f);
  Tenths(1);
  // The conditions for "Up" still hold, so a fade back to it can start at once. The wide tolerance
  // accepts a quarter of the way to rest, -30, as well as a quarter of the way to 80, -10.
  EXPECT_NEAR(Angle(left), -20, 15);
}

TEST_F(Animators, EventsFireOncePerPassAndAStateCanFollowOn) {
  AnimatorController controller;
  controller.AddState("Jump", AnimationClip::Once(0.25f).Event(0, "<").Event(0.25f, ">")).Then("Run", 0);
  controller.AddState("Run", AnimationClip::Loop(1).Event(0.5f, "step")).SpeedFrom("Speed");
  animator.SetController(controller).SetFloat("Speed", 2);
  std::string heard;
  const Subscription events = animator.onEvent.Add([&](const std::string& name) { heard += name; });
  const Subscription ends = animator.onStateEnded.Add([&](const std::string& name) { heard += name; });
  Tenths(13);
  // "Jump" ends after 0.25 s. The remaining 1.05 s at double speed are 2.1 passes of "Run", which
  // cross its middle twice. The loop never reports an end.
  EXPECT_EQ(heard, "<>Jumpstepstep");

  figure.SetActive(false);
  figure.SetActive(true);
  EXPECT_EQ(animator.CurrentState(), "Jump");
  const Subscription destroys = animator.onEvent.Add([&](const std::string&) { figure.DestroyNow(); });
  // One frame covers all of "Jump", but the figure is destroyed during "<", so neither ">" nor the
  // end of the state may follow.
  Step(1, 0.3);
  EXPECT_EQ(heard, "<>Jumpstepstep<");
}

TEST_F(Animators, PosesAreRelativeToRestAndLayersOverrideOnlyTheirJoints) {
  left.SetLocalEulerAngles({0, 0, 10});
  AnimatorController controller;
  controller.AddState("Stand",
                      AnimationClip::Still(FigurePose().RotateBoth("LeftArm", {0, 0, 20}).Move("Hips", {0, 0.5f, 0})));
  // States added from here on belong to the second layer. Its first state, "Free", has no clip and
  // lets the pose of the first layer through.
  controller.AddLayer();
  controller.AddState("Free");
  controller.AddState("Wave", Holding(70));
  animator.SetController(controller);
  Tenths(1);
  EXPECT_NEAR(Angle(left), 30, 0.1);

  animator.Play("Wave");
  right.SetLocalEulerAngles({0, 0, 123});  // As a late hook would; it must not stick.
  hips.SetLocalScale(2);                   // Not animated; it must.
  // Cloned while the right arm is bent out of place. The twin must still measure from the arm's
  // rest at 0, since 123 would otherwise add to its -20.
  SceneObject& twin = figure.Clone(nullptr);
  Tenths(1);
  for (const SceneObject* each : {&figure, &twin}) {
    EXPECT_NEAR(Angle(*each->FindDescendant("LeftArm")), 80, 0.1);
    EXPECT_NEAR(Angle(*each->FindDescendant("RightArm")), -20, 0.1);
    EXPECT_EQ(each->Child(0).LocalPosition().y, 1.5f);
    EXPECT_EQ(each->Child(0).LocalScale().y, 2);
  }

  animator.SetController(AnimatorController::Playing(Holding(-10)));
  Tenths(1);
  EXPECT_NEAR(Angle(left), 0, 0.1);
  // The new clip does not move the hips, so they return to rest instead of keeping the old
  // controller's 0.5.
  EXPECT_EQ(hips.LocalPosition().y, 1);

  controller.FromAny("Misspelt", {});
  // The unknown state name is only detected when the controller is handed over, not when the
  // transition is added.
  EXPECT_THROW(animator.SetController(controller), std::invalid_argument);
}

TEST_F(Animators, NumbersFadeBetweenStates) {
  const FigurePose::Setter depth = [](SceneObject& joint, float value) { joint.SetLocalPosition({0, 0, value}); };
  const auto at = [&](float value) { return AnimationClip::Still(FigurePose().Set("Hips", depth, value)); };
  animator.SetController(AnimatorController::Switch("Show", at(2), at(6), 0.4f)).SetBool("Show", true);
  Tenths(1);
  // Values given through a setter are absolute, not added to the rest position. After a quarter of
  // the fade, 2 has moved to 3 on its way to 6.
  EXPECT_NEAR(hips.LocalPosition().z, 3, 1e-4);
}

TEST_F(Animators, ALimbReachesByItsRigsWeight) {
  SceneObject& elbow = left.AddChild("Elbow", {0, -1, 0});
  SceneObject& hand = elbow.AddChild("Hand", {0, -1, 0});
  Rig& rig = figure.AddChild("Rig").Add<Rig>();
  TwoBoneReach& reach = rig.Object().Add<TwoBoneReach>();
  reach.root = left;
  reach.middle = elbow;
  reach.tip = hand;
  reach.target = figure.AddChild("Target", {0, 1, 1.2f});
  reach.hint = figure.AddChild("Hint", {-5, 1, 0});
  Step();
  EXPECT_THAT(hand.Position(), Near(Vector3{0, 1, 1.2f}, 1e-3f));
  // Both bones are 1 long and the target is 1.2 away, so the elbow lies 0.6 along the line and 0.8
  // off it, on the side of the hint.
  EXPECT_THAT(elbow.Position(), Near(Vector3{-0.8f, 1, 0.6f}, 1e-3f));

  reach.target->SetPosition({0, 1, 9});
  rig.weight = 0.5f;
  Step(20);
  // The target is out of reach, so at full weight the limb would be straight. Half of the turn
  // from hanging to level is 45 degrees, and 2 * 0.7071 = 1.4142.
  EXPECT_THAT(hand.Position(), Near(Vector3{0, 1 - 1.4142f, 1.4142f}, 1e-2f)) << "a part weight does not creep";
  rig.weight = 0;
  Step();
  EXPECT_THAT(hand.Position(), Near(Vector3{0, -1, 0}));
}

}  // namespace
}  // namespace orvessa::test
