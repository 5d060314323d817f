/*
 * Checks the catalog's rules on small hand-made data: stars from scores, repeated game ids, access
 * lists, dependencies between modes, and the skills database that feeds the localized texts. Where
 * a CatalogManager takes part, the games are put into CatalogAssets first and the manager is added
 * after them. Errors that a test provokes are taken out of the log by their text and counted.
 */
#include "catalog/catalog_manager.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"
#include "catalog/ports.h"
#include "support/app_test.h"

namespace orvessa::catalog {
namespace {

using CatalogData = test::AppTest;
using testing::ElementsAre;

// Plays two parts at once: it says that a focus level is running, and it knows the metric of a
// single config id. Other ids give nullopt, as an unknown config would.
struct RunningFocusLevel : Component, FocusLevelState, FocusConfigSource {
  bool IsFocusLevel() const override { return true; }
  std::optional<std::string> MetricIdOfConfig(std::string_view id) const override {
    return id == "test_quality" ? std::optional("gliding_quality") : std::nullopt;
  }
};

std::vector<int> Stars(GameExperienceLevel& level, std::vector<float> ratios) {
  std::vector<int> stars;
  for (const float ratio : ratios) stars.push_back(level.LevelScoreToStars(ratio));
  return stars;
}

TEST_F(CatalogData, ScoresBecomeStars) {
  GameExperienceLevel level;
  EXPECT_THAT(Stars(level, {0, 1}), ElementsAre(1, 1));
  level.maxStarCount = 3;
  // Pairs on either side of a limit: 0.9 earns the third star and 0.89 does not, 0.6 earns the
  // second and 0.59 does not.
  EXPECT_THAT(Stars(level, {0.9f, 0.89f, 0.6f, 0.59f}), ElementsAre(3, 2, 2, 1));
  level.levelStarsDistribution = {.numOfStars3 = ProgressionDistribution{0, 0.8f, 0.5f}};
  EXPECT_THAT(Stars(level, {0.6f, 0.8f}), ElementsAre(1, 3));

  // While a focus level runs, the level's own distribution is set aside and 0.6 gives three stars
  // instead of one. Setting forceUseDistribution brings the one star back.
  AddManager<RunningFocusLevel>();
  EXPECT_THAT(Stars(level, {0.6f}), ElementsAre(3));
  level.forceUseDistribution = true;
  EXPECT_THAT(Stars(level, {0.6f}), ElementsAre(1));
  // Seven stars are asked for, yet 0.85 gives five.
  level.maxStarCount = 7;
  EXPECT_THAT(Stars(level, {0.85f, 0.8f, 0.6f, 0.45f, 0.1f}), ElementsAre(5, 4, 3, 2, 1));
  // An assessment is not graded by its score: even 0 gives five stars.
  level.flags = LevelFlags::IsAssessment;
  EXPECT_THAT(Stars(level, {0}), ElementsAre(5));
}

TEST_F(CatalogData, ARepeatedGameIdLosesOnlyThatGame) {
  CatalogAssets::AddGame("first", "");
  GameExperienceLevel& kept = CatalogAssets::AddGame("first", "a").AddMode("mode").AddLevel("level");
  // This game repeats the id a and is dropped for it, and its level goes with it: looking up lost
  // gives null and an error.
  CatalogAssets::AddGame("second", "a").AddLevel("lost");
  GameExperience& last = CatalogAssets::AddGame("second", "b");
  GameExperienceLevel& twin = last.AddLevel("level");
  AddManager<CatalogManager>();

  EXPECT_EQ(log.TakeErrors("game id a is repeated"), 1);
  EXPECT_THAT(CatalogManager::GetGameExperiences(), ElementsAre(kept.Game(), &last));
  EXPECT_EQ(CatalogManager::GetAllGameExperiences(false).size(), 4u);
  // Two levels share this id. Without a game the lookup gives the one in game a; naming game b
  // reaches its twin, even though b has no mode called no_mode.
  EXPECT_EQ(CatalogManager::GetGameExperienceLevelById("level"), &kept);
  EXPECT_EQ(CatalogManager::GetGameExperienceLevelById("b", "no_mode", "level"), &twin);
  EXPECT_EQ(CatalogManager::GetGameExperienceLevelById("lost"), nullptr);
  EXPECT_EQ(log.TakeErrors("level with id lost cannot be found in the catalog"), 1);
}

TEST_F(CatalogData, AccessDecidesTheNextLevelAndTheAssessments) {
  GameExperience& game = CatalogAssets::AddGame("", "g");
  game.flags = GameFlags::IsAssessment;
  GameExperience& mode = game.AddMode("m");
  GameExperienceLevel &one = mode.AddLevel("one"), &two = mode.AddLevel("two"), &three = mode.AddLevel("three");
  three.flags = LevelFlags::IsAssessment;
  // The key stands twice. The first value has no metric, so the skills below are only found if the
  // search goes on to the second.
  three.parameterPresets = {{"key-mgsetting-focus-level-config", "unknown"},
                            {"key-mgsetting-focus-level-config", "test_quality"}};
  AddManager<CatalogManager>();
  AddManager<RunningFocusLevel>();
  // No access has been given yet, so the assessment level does not count until game g is put on
  // the list.
  EXPECT_FALSE(CatalogManager::HasAssessmentLevels());

  SetRoleList("gameModeAL", {"g"});
  EXPECT_THAT(CatalogManager::GetAssessmentSkills(),
              ElementsAre("train_sk_motor_planning", "train_sk_movement_dissociation"));
  EXPECT_EQ(one.GetNextLevelInMode(), &two);
  // A level on this list is passed over, so the first now leads straight to the third.
  SetRoleList("levelDL", {"two"});
  EXPECT_EQ(one.GetNextLevelInMode(), &three);
  EXPECT_EQ(three.GetNextLevelInMode(), nullptr);
}

TEST_F(CatalogData, DependenciesEndInACycle) {
  // a and b need each other, and so do b and c. Starting from a, the way from b back to a is left
  // out, while the one from c back to b is kept, and there the walk ends.
  GameExperience a("a"), b("b"), c("c");
  a.modeDependencies = {{&b}};
  b.modeDependencies = {{&a}, {&c}};
  c.modeDependencies = {{&b}};
  EXPECT_THAT(a.ModeDependenciesRecursive(),
              ElementsAre(&a.modeDependencies[0], &b.modeDependencies[1], &c.modeDependencies[0]));
}

TEST_F(CatalogData, TheSkillsDatabaseNamesMetricsUnderBothIds) {
  auto& service = AddManager<MetadataService>();
  service.Load(R"({
    "metrics": [{"id": "new_id", "old_key": "old_id", "info": {"title": {"en": "Reach", "he": "הושטה"}}}],
    "actions": [{"id": "rest", "info": {"title": {"en": "Rest"}}}, {"id": "rest_long"}], "report": null})");
  // The wrong shape costs one error, and the checks below show that the data loaded before is
  // still in place.
  service.Load("{\"metrics\": 3}");
  EXPECT_EQ(log.TakeErrors("MetadataService: Could not parse metadata db"), 1);

  LocalizationManager::ChangeLanguage(Language::Hebrew);
  EXPECT_EQ(LocalizationManager::GetLocalizedStringForKey("old_id_title"), "הושטה");
  EXPECT_TRUE(LocalizationManager::ContainsKey("new_id") && !LocalizationManager::ContainsKey("old_id"));
  EXPECT_EQ(service.SanitizeId("old_id") + service.SanitizeId("_other"), "new_id_other");
  // The answer carries the title of rest, although rest_long matches more of the id: that action
  // has no info of its own.
  EXPECT_EQ(service.GetAlertActionByAlertWithSuffix("rest_long_2")->info.title.ToString(), "Rest");
}

}  // namespace
}  // namespace orvessa::catalog
