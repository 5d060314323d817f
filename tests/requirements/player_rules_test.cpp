#include "requirements/modifiers/abilities.h"
#include "requirements/modifiers/failure_rules.h"
#include "requirements/player/oxygen.h"
#include "requirements/player/player_control.h"
#include "requirements/waits/place_conditions.h"
#include "support/mission_test.h"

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
  holdOxygenAt(1, 0.1);
  holdOxygenAt(0, 4.9);
  EXPECT_EQ(Hud().gameOverPanelGroup->alpha, 0);
  RunFor(0.2);
  EXPECT_GT(Hud().gameOverPanelGroup->alpha, 0) << "five seconds without oxygen";
  RunFor(4.7);
  EXPECT_EQ(Hud().gameOverPanelGroup->alpha, 1);
  EXPECT_EQ(Hud().gameOverReasonLabel->GetText(), "You ran out of oxygen");
  EXPECT_FALSE(screens.isShowing);
  RunFor(1.5);
  EXPECT_TRUE(screens.isShowing) << "five seconds of the game-over screen";
  ASSERT_EQ(StoredResults().size(), 1);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
}

TEST_F(PlayerRulesTest, LosingAllHealthRestartsTheLevel) {
  Play([](MissionBuilder& script) {
    script.Throughout<FailOnPlayerHealth>();
    script.Throughout<FailLevelOnRestartLevelTag>();
    script.Then<test::Gate>();
  });
  const auto firstHero = hero;
  hero->healthController->currentValue = 0;
  Step(3);
  EXPECT_EQ(Session().Status(), level::LevelStatus::Finished);
  RunFor(5.1);
  EXPECT_FALSE(firstHero);
  AwaitLevel();
  ASSERT_EQ(StoredResults().size(), 1);
  EXPECT_EQ(StoredResults()[0].status, LevelFinishStatus::Failed);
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
  const auto rules = [&] {
    return std::vector{ground.disableMovement, !glide.canAutoLand, glide.canTakeOffFromGround, glide.wingsAlwaysOn,
                       ground.disableClimb};
  };
  RunFor(1.5);
  EXPECT_THAT(rules(), testing::Each(true));
  hero->Object().SetPosition({0, 10, 0});
  RunFor(0.2);
  EXPECT_FALSE(ground.disableMovement);
  ASSERT_TRUE(RunUntil([&] { return !glide.isFalling; }));
  gate->isOpen = true;
  RunFor(0.1);
  EXPECT_THAT(rules(), testing::ElementsAre(true, true, false, false, false));
}

TEST_F(PlayerRulesTest, OxygenIsSetInSecondsAndAHoldRestoresTheDrain) {
  Play([&](MissionBuilder& script) {
    MissionBuilder hold(script.Object(), "Hold");
    hold.GetMission().updateMode = missions::Mission::UpdateMode::Manual;
    hold.Throughout<StopOxygenConsumptionModifier>();
    hold.Objective();
    script.Then<SetOxygenLevelRequirement>();
  });
  auto& oxygen = *hero->oxygenController;
  EXPECT_NEAR(oxygen.currentValue / oxygen.autoDrainRate, 20, 0.1);

  const float rate = oxygen.autoDrainRate;
  auto& hold = mission->Object().FindChild("Hold")->Get<missions::Mission>();
  hold.ManualUpdate();
  EXPECT_EQ(std::pair(oxygen.GetFill(), oxygen.autoDrainRate), std::pair(1.0f, 0.0f));
  hold.ManualUpdate();
  EXPECT_EQ(oxygen.autoDrainRate, rate);
  EXPECT_FALSE(oxygen.pauseDrain);
}

TEST_F(PlayerRulesTest, AScriptTurnsThePlayerAndWalksItToAPlace) {
  Play([&](MissionBuilder& script) {
    SceneObject& goal = script.Object().AddChild("Goal", {6, 3, 0});
    auto& turn = script.Then<RotatePlayerTowardsObject>();
    turn.player = hero->Object();
    turn.lookTarget = goal;
    turn.speed = 5;
    script.With<DisablePlayerMovement>();
    script.Then<MovePlayerForwardIfNeeded>();
    auto& arrival = script.With<ObjectInRadiusRequirement>();
    arrival.target = hero->Object();
    arrival.destination = goal;
    arrival.radius = 0.5f;
  });
  EXPECT_TRUE(hero->playerGroundBehaviour.disableMovement);
  ASSERT_TRUE(RunUntil([&] { return mission->DidEnd(); }, 10));
  EXPECT_NEAR(hero->Object().Position().x, 5.5, 0.2);
  EXPECT_FALSE(hero->playerGroundBehaviour.disableMovement);
}

TEST_F(PlayerRulesTest, APlayerStandingOnItsLookTargetHasNothingToTurnTo) {
  Play([&](MissionBuilder& script) {
    auto& turn = script.Then<RotatePlayerTowardsObject>();
    turn.player = hero->Object();
    turn.lookTarget = hero->Object();
  });
  EXPECT_TRUE(RunUntil([&] { return mission->DidEnd(); }, 1));
}

}  // namespace
}  // namespace orvessa::requirements
