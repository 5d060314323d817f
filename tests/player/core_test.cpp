/*
 * Checks the player's core parts one by one, with no player in the scene: the event bus and what
 * listens to it, damage resistance, the self-filling meter, the score and the state machine. The
 * bus works in two steps: an event added in one frame can be read in the next and is gone after
 * that, so the bus tests step the scene between adding and asking.
 */
#include "level/session/level_tags.h"
#include "player/core/damage_handler.h"
#include "player/core/generic_meter_controller.h"
#include "player/core/player_events.h"
#include "player/core/player_message_system.h"
#include "player/core/player_score.h"
#include "player/core/player_state_machine.h"
#include "player/feedback_recorder.h"
#include "support/scene_test.h"

namespace orvessa::player {
namespace {

using Bus = PlayerEventsTrackingSystem;
using testing::ElementsAre;

struct EventBusTest : test::SceneTest {
  EventBusTest() { Scene::Create("Bus").Add<Bus>(); }
};

TEST_F(EventBusTest, AnEventIsReadableForExactlyTheNextFrame) {
  Bus::AddEvent(ReducePointsEvent{.scoreReduction = -5});
  Bus::AddEvent(ReducePointsEvent{.scoreReduction = -9});
  EXPECT_FALSE(Bus::HasEvents());
  Step();
  // Of two events of one type the first is the one read, and the lookup goes by exact type: asking
  // for the base finds nothing.
  EXPECT_EQ(Bus::GetEvent<ReducePointsEvent>()->scoreReduction, -5);
  EXPECT_FALSE(Bus::HasEvent<BasePlayerEvent>());
  Step();
  EXPECT_FALSE(Bus::HasEvents());
}

TEST_F(EventBusTest, ANewLevelInheritsNoEvents) {
  Bus::AddEvent<PlayerHitByLavaEvent>();
  Step();
  Bus::AddEvent<PlayerFailedLevelEvent>();
  // At this point one event is readable and one is still waiting; neither may reach the next bus.
  Scene::Clear();
  Scene::Create("Next level").Add<Bus>();
  EXPECT_FALSE(Bus::HasEvents());
  Step();
  EXPECT_FALSE(Bus::HasEvents());
}

TEST_F(EventBusTest, FeedbackGetsTrackedEventsOnceInEnumOrder) {
  const SceneObject& messages = Instantiate([](SceneObject& root) {
    auto& system = root.Add<PlayerMessageSystem>();
    system.eventSounds = root.Add<FeedbackRecorder>();
    system.excludeEvents = {AvailableEvent::WrongLandingSpotEvent};
  });
  Bus::AddEvent<ShieldMode>();
  Bus::AddEvent<WrongLandingSpotEvent>();
  Bus::AddEvent<PlayerLowOxygenEvent>();
  // More frames than the events need, so one played twice would show in the list.
  Step(4);
  EXPECT_THAT(messages.Get<FeedbackRecorder>().played,
              ElementsAre(AvailableEvent::LowOxygenEvent, AvailableEvent::ShieldModeActivated));
}

TEST_F(EventBusTest, ResistancesAddUpAndOnlyTheShieldIsAnnounced) {
  DamageHandler handler;
  handler.SetDamageResistance({.negation = 0.6f});
  EXPECT_FLOAT_EQ(handler.ApplyDamage(10, DamageType::Normal), 4);
  // Two resistances of 0.6 add up to 1.2, and the damage stops at 0 instead of turning negative.
  handler.SetDamageResistance({.negation = 0.6f});
  EXPECT_EQ(handler.ApplyDamage(10, DamageType::Normal), 0);
  EXPECT_FALSE(handler.CanApplyDamage(DamageType::Normal));
  Step();
  EXPECT_FALSE(Bus::HasEvents());

  handler.BlockAllDamage(true);
  handler.ApplyDamage(10, DamageType::Normal);
  Step();
  EXPECT_TRUE(Bus::HasEvent<ShieldMode>());
}

TEST(MeterTest, RestsAfterAnExplicitDrainAndAfterRunningEmpty) {
  GenericMeterController meter{.maxValue = 10, .currentValue = 10, .autoFillRate = 1};
  meter.DrainAmount(6, true);
  // This update falls wholly within the rest; the next fills for 0.5 s at 1 a second, from 4 to
  // 4.5.
  meter.Update(1.5f);
  EXPECT_EQ(meter.currentValue, 4);
  meter.Update(0.5f);
  EXPECT_EQ(meter.currentValue, 4.5f);

  meter.autoDrainRate = 9;
  meter.Update(1);
  EXPECT_TRUE(meter.IsDrained());
  meter.pauseDrain = true;
  meter.Update(1);
  EXPECT_TRUE(meter.IsDrained());
  meter.Update(20);
  EXPECT_EQ(meter.GetFill(), 1);
}

using ScoreTest = test::SceneTest;

TEST_F(ScoreTest, AMixedScoreWeighsThePointsAgainstTheGamesOwnMaximum) {
  level::LevelTags::Container().AddTag(level::FocusLevelTag{.ScoreType = level::FocusScoreType::Mixed});
  PlayerScore score;
  score.SetupForFocus(level::FocusScoreType::Mixed);
  score.ReducePoints(5);
  score.AddPoints(30);
  score.SetFocusScore(71);
  EXPECT_EQ(score.GetScore(), 71) << "no maximum yet";
  level::LevelTags::Container().SetMaxScore(60, false);
  // The points' share of the maximum of 60 now pulls the 71 down; further on, the result is capped
  // at 100.
  EXPECT_EQ(score.GetScore(), 61);
  score.SetFocusScore(200);
  EXPECT_EQ(score.GetScore(), 100);
}

TEST(StateMachineTest, ObeysTheCurrentStatesRulesUnlessForced) {
  using Log = std::vector<std::string>;
  using State = PlayerState<Log>;
  struct Run : State {
    void OnStart() override { behaviour->push_back("run"); }
  };
  struct Sprint : Run {};
  struct Jump : State {};
  struct Idle : State {
    void End() override { behaviour->push_back("idle ended"); }
    // Sprint derives from Run but is refused, as types are compared exactly. Jump is on both
    // lists, and the ban wins.
    std::optional<StateTypes> AllowedStates() const override { return StateTypes{typeid(Run), typeid(Jump)}; }
    std::optional<StateTypes> DisallowedStates() const override { return StateTypes{typeid(Jump)}; }
  };
  Log log;
  PlayerStateMachine<State, Log> machine(std::make_shared<Idle>(), log);
  machine.ChangeState(std::make_shared<Sprint>());
  machine.ChangeState(std::make_shared<Jump>());
  EXPECT_TRUE(log.empty());
  machine.ChangeState(std::make_shared<Sprint>(), true);
  EXPECT_THAT(log, ElementsAre("idle ended", "run"));
}

}  // namespace
}  // namespace orvessa::player
