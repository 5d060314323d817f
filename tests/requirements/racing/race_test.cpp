/*
 * Runs small hover races through the mission runner and checks how racers are set up, ranked,
 * scored and stopped. StartRace builds the course, grid, roster and score table, queues mounting,
 * set-up and monitoring in that order, and waits for the racer list to fill. The race tests then
 * read or overwrite the lap data tagged on a racer's player, step the mission and look at the
 * places, labels and tags that follow. The table test at the end needs no scene.
 */
#include "player/vehicles/hoverbike_controller.h"
#include "requirements/player/player_control.h"
#include "requirements/racing/race_setup.h"
#include "support/mission_test.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/scene/object_id.h"

namespace orvessa::requirements {
namespace {

using missions::MissionBuilder;
using player::RaceLapsData;

/// A bike ridden by a bot, with an id.
void BotBike(SceneObject& root) {
  auto& bike = root.Add<player::HoverbikeController>();
  root.Add<world::ObjectId>();
  auto& bot = root.AddChild("Bot").Add<RacingBot>();
  bot.racer = bike;
}

/// A race on a floor: the player's bike and the bots under one container, a course of three pieces whose second is
/// the start line (so a lap has 2 + 1 checkpoints), and a grid of four places.
class RaceTest : public test::MissionTest {
 protected:
  // Returns once the racers are registered, so that a test can index Racers() straight away. The
  // requirements that more adds come between the set-up and the monitor. A fatal assertion in here
  // leaves only this helper; the calling test carries on.
  void StartRace(std::vector<BotType> bots, app::LevelParameters parameters = {},
                 std::function<void(MissionBuilder&)> more = {}) {
    Play(
        [&](MissionBuilder& script) {
          SceneObject& racers = script.Object().AddChild("Racers", {0, 0.5f, -20});
          playerBike = racers.AddChild("PlayerBike").Add<player::HoverbikeController>();
          SceneObject& course = script.Object().AddChild("Course");
          auto& creator = course.Add<world::HoveringCourseCreator>();
          auto asset = std::make_shared<world::HoveringPlatformConfiguration>();
          asset->configurations = {{.name = "Straight"}, {.name = "Start Line"}};
          // Each pair is a number of gates and an index into the configurations above, where 1 is
          // the start line. With three gates on the last piece, a count that ran on past the start
          // line would show as 6 instead of 3.
          for (const auto [checkpoints, configuration] : {std::pair{2, 0}, {1, 1}, {3, 0}}) {
            SceneObject& piece = course.AddChild("Piece");
            auto& platform = piece.Add<world::HoveringPlatform>();
            platform.configurationAsset = asset;
            platform.selectedConfiguration = configuration;
            for (int i = 0; i < checkpoints; ++i)
              platform.checkpoints.push_back(piece.AddChild("Gate").Add<world::CourseCheckpoint>());
            creator.course.push_back(piece);
          }
          course.AddChild("StartLine").Add<world::RaceStartLine>();
          for (int i = 0; i < 4; ++i)
            grid.push_back(course.AddChild("Grid", {i * 3.0f, 0.5f, 5}).Add<world::RaceStartPosition>());

          auto roster = std::make_shared<RacingBotsConfigurationAsset>();
          // The hard group holds no bots and there is no medium group, so a request for either
          // kind spawns nothing. The easy group offers one bike with its own top speed.
          roster->botGroups = {
              {.type = BotType::Hard},
              {.type = BotType::Easy, .bots = {{.bot = BotBike, .botParameters = {.maxSpeed = 0.9f}}}}};
          auto score = std::make_shared<RaceScoreConfiguration>();
          score->entries = {{1, 300}, {2, 200}, {3, 100}};

          // The player mounts before the set-up runs, and the tests count on the first racer being
          // the one the hero rides.
          script.Then<MountPlayerOnDrivable>().drivable = playerBike;
          setup = script.Then<SetupRaceConfiguration>();
          setup->configuration = {.botsConfiguration = roster,
                                  .bots = bots,
                                  .score = score,
                                  .racersContainer = racers,
                                  .course = creator,
                                  .raceLaps = 2};
          if (more) more(script);
          monitor = script.Then<MonitorRaceTrackRequirement>();
          monitor->raceConfiguration = setup;
        },
        std::move(parameters));
    ASSERT_TRUE(RunUntil([this] { return !setup->configuration.racers.empty(); }, 1));
    Step();
  }
  // Returns the live tag, so what a test writes through it is what the monitor ranks at the next
  // step. Player and tag are dereferenced unchecked: call it only for registered racers.
  RaceLapsData& Laps(const Ref<world::IRacer>& racer) const { return *racer->GetPlayer()->GetTag<RaceLapsData>(); }
  std::vector<Ref<world::IRacer>>& Racers() const { return setup->configuration.racers; }

  Ref<player::HoverbikeController> playerBike;
  std::vector<Ref<world::RaceStartPosition>> grid;
  Ref<SetupRaceConfiguration> setup;
  Ref<MonitorRaceTrackRequirement> monitor;
};

TEST_F(RaceTest, WithBotsAllowedTheSetUpSpawnsNamesRegistersAndPlacesEveryRacer) {
  StartRace({BotType::Easy, BotType::Hard, BotType::Easy, BotType::Medium},
            {{"key-mgsetting-glidero-allow-bots", "1"}});
  ASSERT_EQ(Racers().size(), 3u) << "the player and two bots: no roster has a hard or medium one";
  EXPECT_EQ(Racers()[0]->GetPlayer().Get(), static_cast<player::IPlayerController*>(hero.Get()));
  // The ids count every entry, also the skipped ones.
  EXPECT_TRUE(world::ObjectId::FindWithId("hover_bot_0"));
  EXPECT_FALSE(world::ObjectId::FindWithId("hover_bot_1"));
  EXPECT_TRUE(world::ObjectId::FindWithId("hover_bot_2"));
  EXPECT_FLOAT_EQ(world::ObjectId::FindWithId("hover_bot_2")->FindInChildren<RacingBot>()->parameters.maxSpeed, 0.9f);
  for (std::size_t i = 0; i < Racers().size(); ++i) {
    EXPECT_EQ(Laps(Racers()[i]).requiredLaps, 2);
    EXPECT_EQ(Laps(Racers()[i]).trackCheckpointCount, 3) << "up to and with the start line's piece";
    EXPECT_NEAR(Racers()[i]->GetTransform().Position().x, i * 3.0f, 1e-4f) << "on the grid in order";
  }
  EXPECT_FALSE(grid[3]->isOccupied);
  EXPECT_EQ(level::LevelTags::Container().GetTag<level::LevelMaxScoreTag>()->MaxScore(), 300);
}

TEST_F(RaceTest, WithoutTheTherapistsLeaveThereAreNoBotsAndTheRaceIsSlow) {
  StartRace({BotType::Easy, BotType::Easy}, {},
            [](MissionBuilder& script) { script.Then<HoverbikeSpeedFromPrefModifier>(); });
  EXPECT_EQ(Racers().size(), 1u);
  EXPECT_FLOAT_EQ(playerBike->speedMultiplier, 0.75f) << "the default race speed";
}

TEST_F(RaceTest, TheRaceSpeedReachesTheBotsThatCameBeforeIt) {
  // Speed setting 2 gives the multiplier 0.5. The modifier is queued after the set-up, when the
  // bots already exist, so it has to reach them as well as the player's bike.
  StartRace({BotType::Easy}, {{"key-mgsetting-glidero-allow-bots", "1"}, {"key-mgsetting-glidero-speed", "2"}},
            [](MissionBuilder& script) { script.Then<HoverbikeSpeedFromPrefModifier>(); });
  Step(3);
  ASSERT_EQ(Racers().size(), 2u);
  for (const auto& racer : Racers()) {
    EXPECT_FLOAT_EQ(racer->GetTransform().Get<player::HoverbikeController>().speedMultiplier, 0.5f);
  }
}

TEST_F(RaceTest, RanksByLapsThenCheckpointsFinishersFirstAndEndsWithTheLocalRacer) {
  StartRace({BotType::Easy, BotType::Easy, BotType::Easy}, {{"key-mgsetting-glidero-allow-bots", "1"}});
  // The race ends with the local racer, so the hero has to carry this tag before finishing.
  hero->AddTag<player::IsLocalPlayerTag>();
  ASSERT_EQ(Racers().size(), 4u);
  RaceLapsData &me = Laps(Racers()[0]), &a = Laps(Racers()[1]), &b = Laps(Racers()[2]), &c = Laps(Racers()[3]);
  // Laps count before checkpoints: a and b lead with lap 1 and checkpoint 2, and c comes last
  // although its checkpoint 3 is the highest.
  me.laps = 1, me.checkpoint = 1;
  a.laps = 1, a.checkpoint = 2;
  b.laps = 1, b.checkpoint = 2;
  c.laps = 0, c.checkpoint = 3;
  Step();
  EXPECT_EQ(std::vector({me.position, a.position, b.position, c.position}), std::vector({3, 1, 2, 4}))
      << "ties keep the order of registration";
  EXPECT_EQ(Hud().lapsContainerLabel->lapLabel->GetText(), "2") << "laps + 1";

  // Two bots finish in the same frame: places in the order of registration, ahead of everyone still racing.
  b.laps = a.laps = 2;
  Step();
  EXPECT_EQ(std::vector({a.position, b.position, me.position, c.position}), std::vector({1, 2, 3, 4}));
  EXPECT_TRUE(a.isFinsihed && b.isFinsihed);
  EXPECT_FLOAT_EQ(a.time, b.time);
  EXPECT_TRUE(Racers()[1]->GetPlayer()->HasTag<player::DisableForTime>()) << "a finished racer stops";
  EXPECT_FALSE(monitor->IsMet()) << "the local racer races on";
  const int points = hero->GetPoints();

  // With the tag gone, finding it again further down shows that finishing put it there.
  hero->RemoveTag<player::DisableForTime>();  // What the level's framing set.
  me.laps = 2;
  Step();
  EXPECT_EQ(me.position, 3);
  EXPECT_TRUE(monitor->IsMet());
  EXPECT_EQ(Hud().lapsContainerLabel->lapLabel->GetText(), "2") << "never more than the race's laps";
  EXPECT_EQ(hero->GetPoints() - points, 100) << "the points of the third place";
  EXPECT_TRUE(hero->HasTag<player::UseAutoPilotData>()) << "the auto-pilot takes the bike over the line";
  EXPECT_TRUE(hero->HasTag<player::DisableForTime>());
  EXPECT_GT(a.time, 0);
  EXPECT_GE(me.time, a.time);
}

TEST_F(RaceTest, AWinNeedsARealPlace) {
  StartRace({});
  hero->AddTag<player::IsLocalPlayerTag>();
  PlayMissionOnRaceResult branch;
  branch.raceConfiguration = setup;
  RaceLapsData& me = Laps(Racers()[0]);
  // Place 0 lies below the limit of 1 and still must not count as a win.
  for (const auto [place, wins] : {std::pair{0, false}, {1, true}, {2, false}}) {
    me.position = place;
    EXPECT_EQ(branch.IsConditionMet(), wins) << place;
  }
  // The loop leaves the hero in place 2, which wins once the limit is 2.
  branch.minPositionForWin = 2;
  EXPECT_TRUE(branch.IsConditionMet());
}

TEST_F(RaceTest, BotsWaitTwoSecondsThenDriveWhileTheLevelRuns) {
  StartRace({BotType::Easy}, {{"key-mgsetting-glidero-allow-bots", "1"}});
  SceneObject& bot = Racers()[1]->GetTransform();
  const Vector3 start = bot.Position();
  // 1.9 s ends just short of the two-second wait, and the next 1.5 s leave about 1.4 s of driving.
  // The tolerance of 0.05 allows for slight movement while the bike hovers.
  RunFor(1.9);
  EXPECT_LT((bot.Position() - start).Length(), 0.05f);
  RunFor(1.5);
  EXPECT_GT((bot.Position() - start).Length(), 1);
  level::LevelTags::Container().AddTag<level::LevelIsPausedTag>();
  const Vector3 paused = bot.Position();
  RunFor(1);
  EXPECT_LT((bot.Position() - paused).Length(), 0.05f);
}

TEST(RaceTables, ScoresByPlaceAndTheBestIsNeverBelowZero) {
  RaceScoreConfiguration table;
  EXPECT_EQ(table.GetMaxScore(), 0);
  EXPECT_EQ(table.GetScoreForPosition(1), 0);
  // The better of -5 and -1 is -1, yet the maximum stays at 0.
  table.entries = {{1, -5}, {2, -1}};
  EXPECT_EQ(table.GetMaxScore(), 0);
  RaceScoreConfiguration twice;
  // Place 1 is listed twice and the later entry wins, 30 over 10. A place that is not listed
  // scores 0.
  twice.entries = {{1, 10}, {2, 5}, {1, 30}};
  EXPECT_EQ(twice.GetScoreForPosition(1), 30);
  EXPECT_EQ(twice.GetScoreForPosition(9), 0);
  EXPECT_EQ(twice.GetMaxScore(), 30);
  HoverbikeSpeedConfiguration speeds;
  using P = HoverbikeSpeedConfiguration::HoverbikeSpeedParameter;
  EXPECT_EQ(speeds.GetSpeedFromParameter(P::Slow), 0.75f);
  // A value outside the enum falls back to the multiplier 1.
  EXPECT_EQ(speeds.GetSpeedFromParameter(static_cast<P>(7)), 1);
}

}  // namespace
}  // namespace orvessa::requirements
