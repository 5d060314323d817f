/*
 * Plays scripts whose rules act on the player and checks their effect on the level and on the
 * player's controllers: failing on lost oxygen or health, mounting a vehicle, lending abilities,
 * setting oxygen, turning and walking, and calibrating posture. In many of the scripts a closed
 * gate keeps the mission running while a rule acts, and opening it shows what the rule gives back
 * when the mission moves on. The tests write values straight into the hero's controllers and then
 * let game time pass. A second fixture puts the level into a game frame, where a failure must end
 * in the frame's status instead of a stored result.
 */
#include "input/providers/body/center_delta_input_provider.h"
#include "requirements/modifiers/abilities.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/neutral_posture.h"
#include "requirements/player/oxygen.h"
#include "requirements/player/player_control.h"
#include "requirements/racing/game_controller.h"
#include "requirements/waits/place_conditions.h"
#include "support/mission_test.h"
#include "support/pose_results.h"
#include "support/test_vehicle.h"

namespace orvessa::requirements {
namespace {

using level::LevelFinishStatus;
using missions::MissionBuilder;
using PlayerRulesTest = test::MissionTest;

TEST_F(PlayerRulesTest, FiveSecondsWithoutOxygenFailTheLevelOnce) {
  Play([](MissionBuilder& script) {
    script.Throughout<FailLevelOnOxygenEnd>();
    script.Then<test::Gate>();
  });
  const auto holdOxygenAt = [&](float value, double seconds) {
    hero->oxygenController->currentValue = value;
    RunFor(seconds);
  };
  holdOxygenAt(0, 4);
  // A moment with oxygen starts the count afresh. Otherwise the 4 s before it and the 4.9 s after
  // it would add up to more than five and fail the level too early.
  holdOxygenAt(1, 0.1);
  holdOxygenAt(0, 4.9);
  EXPECT_EQ(Hud().gameOverPanelGroup->alpha, 0);
  // Now 5.1 s without a break, just past the limit, so the panel has only begun to fade in.
  RunFor(0.2);
  EXPECT_GT(Hud().gameOverPanelGroup->alpha, 0) << "five seconds without oxygen";
  RunFor(4.7);
  EXPECT_EQ(Hud().gameOverPanelGroup->alpha, 1);
  EXPECT_EQ(Hud().gameOverReasonLabel->GetText(), "You ran out of oxygen");
  EXPECT_FALSE(screens.isShowing);
  RunFor(1.5);
  EXPECT_TRUE(screens.isShowing) << "five seconds of the game-over screen";
  // Oxygen has stayed at 0 for more than six seconds since the failure, and still only one result
  // is stored.
  ASSERT_EQ(StoredResults().size(), 1);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
}

/// A level in a game frame: its rules leave through the frame, not through the app.
class FramedRulesTest : public PlayerRulesTest {
 protected:
  void RunOutOfOxygen(bool exitLevel) {
    // Created inactive, so that the frame's fields are set before its components start to run.
    SceneObject& root = Scene::Create("Frame", false);
    frame = root.Add<GameController>();
    frame->uiController = root.Add<GameUIController>();
    frame->levelDefinition = std::make_shared<util::LevelDefinition>(
        util::LevelDefinition{.LevelController = [](SceneObject&) {}, .ClearLevelOnFinish = false});
    root.SetActive(true);
    Play([exitLevel](MissionBuilder& script) {
      script.Throughout<FailLevelOnOxygenEnd>().exitLevel = exitLevel;
      script.Then<test::Gate>();
    });
    RunFor(1);
    // Without autoStart the frame waits at the list. An ASSERT here leaves only this helper, not
    // the test that called it.
    ASSERT_EQ(frame->GetStatus(), GameController::Status::LevelSelection);
    hero->oxygenController->currentValue = 0;
    // Five seconds without oxygen, five of the game-over screen and one to spare.
    RunFor(11);
    EXPECT_TRUE(StoredResults().empty());
    EXPECT_FALSE(screens.isShowing);
  }

  Ref<GameController> frame;
};

TEST_F(FramedRulesTest, RunningOutOfOxygenEndsTheLevelThroughTheFrame) {
  RunOutOfOxygen(true);
  EXPECT_EQ(frame->GetStatus(), GameController::Status::LevelSelection);
  EXPECT_FALSE(frame->LevelController);
}

TEST_F(FramedRulesTest, WithoutLeavingTheFrameLoadsTheLevelAgain) {
  RunOutOfOxygen(false);
  EXPECT_TRUE(RunUntil([&] { return frame->GetStatus() == GameController::Status::Play; }, 5));
  // The frame has built this level itself, from its own definition.
  EXPECT_TRUE(frame->LevelController);
}

TEST_F(PlayerRulesTest, LosingAllHealthRestartsTheLevel) {
  Play([](MissionBuilder& script) {
    script.Throughout<FailOnPlayerHealth>();
    script.Throughout<FailLevelOnRestartLevelTag>();
    script.Then<test::Gate>();
  });
  // A copy of the reference, which turns false once the player of the failed attempt is destroyed.
  const auto firstHero = hero;
  hero->healthController->currentValue = 0;
  Step(3);
  EXPECT_EQ(Session().Status(), level::LevelStatus::Finished);
  RunFor(5.1);
  EXPECT_FALSE(firstHero);
  // The restarted level has to be up before the test ends its checks.
  AwaitLevel();
  ASSERT_EQ(StoredResults().size(), 1);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
}

TEST_F(PlayerRulesTest, MountsThePlayerWithItsCargoAndTakesItOffAgain) {
  Ref<test::Cart> cart;
  Ref<test::Gate> aboard;
  Play([&](MissionBuilder& script) {
    // The cart and the crate are placed beside the mission's object, not under it.
    SceneObject& level = *script.Object().Parent();
    cart = level.AddChild("Cart", {5, 0, 5}).Add<test::Cart>();
    auto& mount = script.Then<MountPlayerOnDrivable>();
    mount.drivable = cart;
    mount.carried = level.AddChild("Crate");
    // Holds the script between mounting and dismounting, so that the ride can be checked while it
    // lasts.
    aboard = script.Then<test::Gate>();
    auto& dismount = script.Then<MountPlayerOnDrivable>();
    dismount.drivable = cart;
    dismount.dismount = true;
  });
  Step();
  EXPECT_THAT(cart->calls, testing::Contains("mount with camera and seat"));
  EXPECT_THAT(cart->calls, testing::Contains("carry Crate"));
  EXPECT_EQ(hero->GetCurrentBehaviour<test::Cart::Ride>(), &cart->ride) << "the level's player, by default";
  EXPECT_EQ(hero->Object().Parent(), &cart->Object());
  aboard->isOpen = true;
  Step(2);
  EXPECT_THAT(cart->calls, testing::Contains("dismount"));
  EXPECT_EQ(hero->GetCurrentBehaviour<player::PlayerGroundBehaviour>(), &hero->playerGroundBehaviour);
}

TEST_F(PlayerRulesTest, OnlyTheAbilitiesThatAreLentAreTakenBackAtTheMissionsEnd) {
  Ref<test::Gate> gate;
  Play([&](MissionBuilder& script) {
    script.Throughout<AllowMovementOnlyOnGlide>();
    script.Throughout<CanTakeOffFromGround>();
    script.Throughout<DisableClimb>();
    script.Throughout<SetAutoLandWhenPossible>();
    gate = script.Then<test::Gate>();
  });
  const auto& ground = hero->playerGroundBehaviour;
  const auto& glide = ground.glideController;
  // Landing by itself is negated, so that each entry reads true while its rule is in force.
  const auto rules = [&] {
    return std::vector{ground.disableMovement, !glide.canAutoLand, glide.canTakeOffFromGround, glide.wingsAlwaysOn,
                       ground.disableClimb};
  };
  RunFor(1.5);
  EXPECT_THAT(rules(), testing::Each(true));
  hero->Object().SetPosition({0, 10, 0});
  RunFor(0.2);
  // Up in the air the player may move, so this rule follows the player's state from frame to frame
  // instead of being set once.
  EXPECT_FALSE(ground.disableMovement);
  ASSERT_TRUE(RunUntil([&] { return !glide.isFalling; }));
  gate->isOpen = true;
  RunFor(0.1);
  // The first two stay as they are after the mission, and the last three go back to false.
  EXPECT_THAT(rules(), testing::ElementsAre(true, true, false, false, false));
}

TEST_F(PlayerRulesTest, OxygenIsSetInSecondsAndAHoldRestoresTheDrain) {
  Play([&](MissionBuilder& script) {
    MissionBuilder hold(script.Object(), "Hold");
    // Updated by hand, the hold does not begin with the script around it, and the test decides in
    // which frame it starts and ends.
    hold.GetMission().updateMode = missions::Mission::UpdateMode::Manual;
    hold.Throughout<StopOxygenConsumptionModifier>();
    // An objective with nothing to wait for: the first update starts the mission and the second
    // ends it.
    hold.Objective();
    script.Then<SetOxygenLevelRequirement>();
  });
  auto& oxygen = *hero->oxygenController;
  EXPECT_NEAR(oxygen.currentValue / oxygen.autoDrainRate, 20, 0.1);

  // Read before the hold sets the rate to 0, to compare with what it restores.
  const float rate = oxygen.autoDrainRate;
  auto& hold = mission->Object().FindChild("Hold")->Get<missions::Mission>();
  hold.ManualUpdate();
  // A full tank and no drain, from the first update on.
  EXPECT_EQ(std::pair(oxygen.GetFill(), oxygen.autoDrainRate), std::pair(1.0f, 0.0f));
  hold.ManualUpdate();
  EXPECT_EQ(oxygen.autoDrainRate, rate);
  EXPECT_FALSE(oxygen.pauseDrain);
}

TEST_F(PlayerRulesTest, AScriptTurnsThePlayerAndWalksItToAPlace) {
  Play([&](MissionBuilder& script) {
    // The goal is 3 up, yet a player walking on the ground must still arrive, so height cannot
    // count toward the radius.
    SceneObject& goal = script.Object().AddChild("Goal", {6, 3, 0});
    auto& turn = script.Then<RotatePlayerTowardsObject>();
    turn.player = hero->Object();
    turn.lookTarget = goal;
    turn.speed = 5;
    // Belongs to the turning step alone. Movement has to be free again for the walk that follows.
    script.With<DisablePlayerMovement>();
    script.Then<MovePlayerForwardIfNeeded>();
    auto& arrival = script.With<ObjectInRadiusRequirement>();
    arrival.target = hero->Object();
    arrival.destination = goal;
    arrival.radius = 0.5f;
  });
  EXPECT_TRUE(hero->playerGroundBehaviour.disableMovement);
  ASSERT_TRUE(RunUntil([&] { return mission->DidEnd(); }, 10));
  // The walk stops at the edge of the radius: 6 less 0.5.
  EXPECT_NEAR(hero->Object().Position().x, 5.5, 0.2);
  EXPECT_FALSE(hero->playerGroundBehaviour.disableMovement);
}

TEST_F(PlayerRulesTest, APlayerStandingOnItsLookTargetHasNothingToTurnTo) {
  Play([&](MissionBuilder& script) {
    auto& turn = script.Then<RotatePlayerTowardsObject>();
    turn.player = hero->Object();
    // The direction to itself has no length and gives no angle to turn by, so the step must end at
    // once instead of waiting for one.
    turn.lookTarget = hero->Object();
  });
  EXPECT_TRUE(RunUntil([&] { return mission->DidEnd(); }, 1));
}

}  // namespace
}  // namespace orvessa::requirements

namespace orvessa::requirements {
namespace {

TEST_F(PlayerRulesTest, TheUprightPostureHeldWhileCalibratingBecomesTheZeroOfLeaning) {
  using enum pose::LandmarkDefinition;
  auto lean = std::make_shared<input::CenterDeltaInputProvider>();
  lean->center = {LeftHip, RightHip};
  lean->target = {Neck};
  // The sign of x is turned round: a neck at -0.3 from the hips' middle reads as a lean of +0.3.
  lean->scaleDelta = {-1, 1, -1};
  lean->allTargetsSameSide = false;
  Ref<test::Gate> calibrating, after;
  Play([&](MissionBuilder& script) {
    calibrating = script.Then<test::Gate>();
    script.With<CalibrateNeutralPosture>();
    // Keeps the mission running after the calibration, so that the last posture is read in a live
    // level.
    after = script.Then<test::Gate>();
  });
  Scene::Find<input::MotionInput>()->assignedInputs.push_back({input::MotionInputDeclaration::Turn, true, {lean}});
  // The neck that far to the camera's right of the hips' middle: to the player's own right.
  const auto stand = [&](float neck, double seconds) {
    const auto body = test::Delivered(
        test::BodyResult({{LeftHip, {0.15f, 0, 0}}, {RightHip, {-0.15f, 0, 0}}, {Neck, {-neck, 0.55f, 0}}}));
    Scene::Find<input::MotionInput>()->OnPublicEvent(*body);
    // The same body is handed in anew in each frame, so the reading stays steady while the offset
    // settles.
    for (int frame = 0; frame < seconds / kFrame; ++frame) {
      lean->ProcessPose3dResult(*body);
      lean->Update();
      Step();
    }
  };

  stand(0.3f, 2);
  EXPECT_NEAR(lean->offset.x, -0.1f, 1e-6) << "a deep lean is no habit, and stays a lean";
  stand(0.04f, 2);
  EXPECT_NEAR(lean->GetVectorValue().x, 0, 2e-3) << "a habitual lean reads as upright";
  // Ends the calibration with the offset near -0.04, so a neck at 0.1 then reads as 0.06.
  calibrating->isOpen = true;
  stand(0.1f, 1);
  // Less what the frame in which the step ends takes in.
  EXPECT_NEAR(lean->GetVectorValue().x, 0.06f, 5e-3) << "once calibrated, only the difference leans";
}

}  // namespace
}  // namespace orvessa::requirements
