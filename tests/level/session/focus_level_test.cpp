/*
 * Exercises focus levels from their configuration to the stored score. StartFocus passes the
 * configuration text as a level parameter, the controller resolves it by id or parses it as JSON,
 * and a level without a usable one runs as an ordinary level. The tests then watch the tags, the
 * score listener, the stored level log and the objects marked for hiding. The fixture swaps in its
 * own list of shipped configurations before it adds a new manager.
 */
#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/cloud/crash_reporter.h"
#include "support/level_test.h"

namespace orvessa::level {
namespace {

using Parameters = catalog::ExperienceConfigurationController;

class FocusLevelTest : public test::LevelTest {
 protected:
  // The prefix is trimmed and joined to the metric with an underscore: " short " and "quality"
  // make the id "short_quality".
  FocusLevelTest() {
    FocusLevelManager::Instance()->DestroyNow();
    FocusLevelConfigurationContainer::Shipped().configs = {
        {.configIdPrefix = " short ", .metricId = "quality", .gracePeriod = 2},
    };
    AddManager<FocusLevelManager>();
  }

  // Asks for the feedback card as well, so that its absence on a focus level can be put down to
  // the focus level. With damaged JSON the request still holds.
  FocusLevelController& StartFocus(std::string value) {
    StartLevel({.parameterOverrides = app::LevelParameters{{Parameters::KeyMiniGameFocusLevelConfig, std::move(value)},
                                                           {Parameters::KeyAppShowFeedbackCard, "1"}}});
    return *FocusLevelController::Instance();
  }
};

TEST_F(FocusLevelTest, AConfigurationComesByIdOrAsJson) {
  EXPECT_EQ(FocusLevelController::LoadConfigFromString("short_quality")->gracePeriod, 2);
  // A metric name alone is no id, and "[1]" is valid JSON but no object. They yield no
  // configuration and no crash report.
  for (const char* none : {"", " ", "quality", "[1]"}) EXPECT_FALSE(FocusLevelController::LoadConfigFromString(none));
  EXPECT_TRUE(cloud::CrashReporter::Reports().empty());

  // What is left out takes a default: no prefix makes the id just "m", the window becomes 10, and
  // the missing mask axes are 0. An unknown guideline name ends up as Gliding.
  const FocusLevelConfig config = FocusLevelController::LoadConfigFromString(R"(  {"metricId": "m", "scoreType": 2,
      "tutorialConfigs": [{"guidelineType": "Climb", "motionType": "Pulse", "vectorMask": {"y": 1}},
                          {"guidelineType": "Unknown", "focusGuidelineType": 9}]})")
                                      .value();
  EXPECT_EQ(config.ConfigID(), "m");
  EXPECT_EQ(config.metricWindow, 10);
  EXPECT_EQ(config.scoreType, FocusScoreType::Mixed);
  EXPECT_EQ(config.tutorialConfigs.at(0).GuidelineType(), input::GuidelineType::Climb);
  EXPECT_EQ(config.tutorialConfigs.at(0).vectorMask, Vector3::Up());
  EXPECT_EQ(config.tutorialConfigs.at(1).GuidelineType(), input::GuidelineType::Gliding);
}

TEST_F(FocusLevelTest, DamagedJsonIsReportedAndTheLevelIsAnOrdinaryOne) {
  EXPECT_FALSE(StartFocus("{oops").IsFocusLevel());
  EXPECT_THAT(cloud::CrashReporter::RecentLog(), testing::Contains("Could not parse FocusLevelConfig: {oops"));
  EXPECT_FALSE(LevelTags::Container().HasTag<FocusLevelTag>());
  EXPECT_TRUE(Parameters::ShouldShowFeedbackCard());
}

TEST_F(FocusLevelTest, ScoresAreAnnouncedInPlayOnlyAndAfterTheGracePeriod) {
  FocusLevelController& focus = StartFocus("short_quality");
  EXPECT_TRUE(Parameters::ShouldNoDamage());
  EXPECT_FALSE(Parameters::ShouldShowFeedbackCard());
  EXPECT_TRUE(LevelTags::Container().GetTag<FocusLevelTag>()->HideScoreEffects);
  using Scores = std::tuple<float, float, bool, bool>;
  std::vector<Scores> heard;
  const Subscription listening = focus.OnScoreChanged([&](auto... scores) { heard.emplace_back(scores...); });

  // With a tutorial the grace period of 2 seconds starts at its completion. The 3 seconds played
  // before it do not count, and 1.9 seconds after it are still silent.
  focus.HasTutorial = true;
  BeginPlay();
  RunFor(3);
  focus.TutorialComplete = true;
  RunFor(1.9);
  EXPECT_TRUE(heard.empty());
  RunFor(0.5);
  // A quality of 1.4 is announced as 1. When the recent quality goes away the score stays at 1 and
  // the last flag drops. The 2 paused seconds add no fourth entry.
  Gatherer().recentQuality = 1.4f;
  RunFor(0.5);
  Gatherer().recentQuality.reset();
  RunFor(0.5);
  Session().PauseLevel();
  RunFor(2);
  EXPECT_THAT(heard, testing::ElementsAre(Scores(0, 0.5f, false, false), Scores(1, 0.5f, true, true),
                                          Scores(1, 0.5f, true, false)));

  // The final score comes from the overall quality, unrounded, and not from the recent one.
  Gatherer().quality = 0.876f;
  Session().ExitLevel(LevelFinishStatus::Cancelled);
  EXPECT_EQ(focus.FocusScore(), 0.876f);
  const LevelLog played = StoredResults().at(0).level;
  EXPECT_EQ(played.focusMetric, "quality");
  EXPECT_EQ(played.focusConfigId, "short_quality");
}

TEST_F(FocusLevelTest, MarkedObjectsHideOnFocusLevelsOnly) {
  levelTemplate = [](SceneObject& root) {
    BuildMinimalLevel(root);
    root.AddChild("Score").Add<HideInFocusLevel>();
  };
  for (const bool isFocus : {true, false}) {
    // The second pass starts an ordinary level after a focus level, so it also shows that the
    // hiding does not carry over.
    StartFocus(isFocus ? "short_quality" : "");
    EXPECT_EQ(Scene::FindObject("Score") == nullptr, isFocus);
    Session().ExitLevel(LevelFinishStatus::Cancelled);
    Settle();
  }
}

}  // namespace
}  // namespace orvessa::level
