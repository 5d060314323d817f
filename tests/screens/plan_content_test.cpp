/*
 * Checks how a training plan is filled from a catalog of two games. Chosen skills name modes, the
 * modes bring tutorials and the modes they depend on, and these in turn bring levels; flags and
 * access lists take entries out along the way. A game's settings come from the plan where it has
 * them, otherwise from the values stored for the patient. The fixture sets up the catalog, the
 * skills metadata and a first access list before each test.
 */
#include "screens/plans/plan_content.h"
#include "catalog/catalog_manager.h"
#include "catalog/data/catalog_assets.h"
#include "catalog/metadata/metadata_service.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "catalog/ports.h"
#include "people/patients/patient_view_model.h"
#include "support/app_test.h"

namespace orvessa::screens {
namespace {

using catalog::CatalogAssets, catalog::GameExperience, catalog::GameFlags;
using catalog::ExperienceConfigurationController;
using people::TrainingPlan, people::TrainingPlanGameSpec;
using testing::ElementsAre, testing::IsEmpty, testing::Pair, testing::UnorderedElementsAre;

constexpr auto& kSpeed = catalog::ExperienceParam::KeyMiniGameSettingClimbSpeed;

/// The therapist plays as the patient "p1", so that the patient's own settings can be stored.
struct PlayingAsP1 : Component, catalog::PatientSource {
  std::optional<std::string> PlayedPatientRefId() const override { return "p1"; }
  std::optional<bool> IsPatientLeftHanded(const std::optional<std::string>&) const override { return false; }
  std::optional<bool> IsPlayedPatientFemale() const override { return std::nullopt; }
};

/// Two games. Climbing: a tutorial, a base mode, walls (which need the base) and an untrained mode, with a speed
/// setting. The race: laps, and a mode that plans leave out.
class PlanContentTest : public test::AppTest {
 protected:
  PlanContentTest() {
    climb.gameExperienceParams = {std::make_shared<const catalog::GameExperienceParamConfiguration>(
        catalog::GameExperienceParamConfiguration{.persistenceKey = kSpeed})};
    intro.flags = GameFlags::IsTutorial;
    walls.modeDependencies = {{.mode = &base}};
    locked.flags = GameFlags::DisallowedInTrainingPlan;
    // Every mode gets a level named after it, such as base_1, so a level in a result tells which
    // mode let it in.
    for (GameExperience* mode : {&intro, &base, &walls, &other, &laps, &locked}) mode->AddLevel(mode->id + "_1");
    walls.AddLevel("walls_2");
    AddManager<catalog::CatalogManager>();
    // Both reach and grip train walls and share reach_quality, which shows modes being merged but
    // metrics repeated. The last skill names a mode that neither game has.
    AddManager<catalog::MetadataService>().Load(R"({"skills": [
      {"id": "reach", "game_modes": ["walls"], "metrics": ["reach_height", "reach_quality"]},
      {"id": "grip", "game_modes": ["walls", "laps"], "metrics": ["grip_force", "reach_quality"]},
      {"id": "elsewhere", "game_modes": ["unknown_mode"], "metrics": []}]})");
    SetRoleList("gameModeAL", {"climb", "race"});
  }

  static std::map<std::string, std::vector<std::string>> Modes(const TrainingPlan& plan) {
    std::map<std::string, std::vector<std::string>> modes;
    for (const auto& [game, spec] : plan.games) modes[game] = spec.modes;
    return modes;
  }
  static std::vector<std::string> Levels(const TrainingPlan& plan) {
    std::vector<std::string> levels;
    for (const auto& [id, spec] : plan.levels) {
      EXPECT_EQ(spec.status, people::TrainingPlanLevelSpec::LevelStatus::Active) << id;
      levels.push_back(id);
    }
    return levels;
  }

  // Members are initialised in the order they stand, before the constructor's body, so each game
  // must be declared before the modes added to it.
  GameExperience& climb = CatalogAssets::AddGame("Games", "climb");
  GameExperience &intro = climb.AddMode("intro"), &base = climb.AddMode("base"), &walls = climb.AddMode("walls"),
                 &other = climb.AddMode("other");
  GameExperience& race = CatalogAssets::AddGame("Games", "race");
  GameExperience &laps = race.AddMode("laps"), &locked = race.AddMode("locked");
  people::PatientViewModel patient{.refId = "p1"};
};

TEST_F(PlanContentTest, SkillsBringTheirModesWithTutorialsAndDependenciesAndTheirLevels) {
  // A skill at Low counts like one at High: grip brings walls and laps, and walls pulls in the
  // tutorial intro and the base it needs. The modes come out in the game's own order, while other
  // appears nowhere because no skill trains it.
  const struct {
    std::map<std::string, int> skills;
    std::map<std::string, std::vector<std::string>> modes;
    std::vector<std::string> levels;
  } cases[] = {
      {{{"reach", TrainingPlan::High}},
       {{"climb", {"intro", "base", "walls"}}},
       {"base_1", "intro_1", "walls_1", "walls_2"}},
      {{{"grip", TrainingPlan::Low}, {"reach", TrainingPlan::Off}},
       {{"climb", {"intro", "base", "walls"}}, {"race", {"laps"}}},
       {"base_1", "intro_1", "laps_1", "walls_1", "walls_2"}},
      {{{"reach", TrainingPlan::Off}}, {}, {}},
      {{{"elsewhere", TrainingPlan::Mid}}, {}, {}},
  };
  for (const auto& [skills, modes, levels] : cases) {
    // What the plan had before is replaced.
    TrainingPlan plan{.games = {{"race", {.modes = {"laps"}}}}, .skills = skills, .levels = {{"old", {}}}};
    // The levels checked below are those of the modes that FilterGames leaves in the plan, so
    // FilterActivities has to follow it.
    PlanContent::FilterGames(plan, patient);
    PlanContent::FilterActivities(plan);
    EXPECT_EQ(Modes(plan), modes) << testing::PrintToString(skills);
    EXPECT_EQ(Levels(plan), levels) << testing::PrintToString(skills);
  }

  // A level that the access document denies stays out.
  SetRoleList("levelDL", {"walls_2"});
  TrainingPlan plan{.skills = {{"reach", TrainingPlan::High}}};
  PlanContent::FilterGames(plan, patient);
  PlanContent::FilterActivities(plan);
  EXPECT_EQ(Levels(plan), (std::vector<std::string>{"base_1", "intro_1", "walls_1"}));
}

TEST_F(PlanContentTest, AGameKeepsThePlansSettingsAndANewOneTakesThoseOfItsFirstModeForThePatient) {
  AddManager<PlayingAsP1>();
  // The two modes store different speeds, so the 2 expected below can only come from intro, the
  // first mode of the game.
  ExperienceConfigurationController::SetGameExperienceParameters("intro", {{kSpeed, "2"}});
  ExperienceConfigurationController::SetGameExperienceParameters("walls", {{kSpeed, "3"}});

  TrainingPlan fresh{.skills = {{"reach", TrainingPlan::High}}};
  PlanContent::FilterGames(fresh, patient);
  EXPECT_THAT(fresh.games.at("climb").settings, ElementsAre(Pair(kSpeed, "2")));

  // Settings already in the plan win as a whole: 5 is not replaced by a stored value, and a key
  // that the game does not define stays.
  TrainingPlan kept{.games = {{"climb", {.settings = {{kSpeed, "5"}, {"extra", "x"}}}}},
                    .skills = {{"reach", TrainingPlan::High}}};
  PlanContent::FilterGames(kept, patient);
  EXPECT_THAT(kept.games.at("climb").settings, UnorderedElementsAre(Pair(kSpeed, "5"), Pair("extra", "x")));
}

TEST_F(PlanContentTest, SetGamesKeepsOnlyGamesThatPlansMayHoldAndFillsOnlyMissingSettings) {
  SetRoleList("planGameModeDL", {"laps"});
  TrainingPlan plan;
  plan.SetGames({{"climb", {.modes = {"walls", "nowhere"}, .settings = {{kSpeed, "5"}}}},
                 {"walls", {.modes = {"walls"}}},  // A mode is no game.
                 {"race", {.modes = {"laps", "locked"}}},
                 {"unknown", {.modes = {"x"}}}},
                patient);
  // Climbing loses nowhere, a mode it does not have. The race loses laps to the list and locked to
  // its flag, yet stays in the plan with no modes.
  EXPECT_EQ(Modes(plan), (std::map<std::string, std::vector<std::string>>{{"climb", {"walls"}}, {"race", {}}}));
  EXPECT_THAT(plan.games.at("climb").settings, ElementsAre(Pair(kSpeed, "5")));

  // A missing setting gets the patient's present value.
  AddManager<PlayingAsP1>();
  ExperienceConfigurationController::SetGameExperienceParameters("climb", {{kSpeed, "3"}});
  // The new call replaces the earlier games, so the 5 given before is gone and the missing speed
  // is filled with the stored 3.
  plan.SetGames({{"climb", {.modes = {"walls"}}}}, patient);
  EXPECT_THAT(plan.games.at("climb").settings, ElementsAre(Pair(kSpeed, "3")));

  SetRoleList("planGameModeDL", {"race"});
  // With the game itself in the list the race goes altogether, unlike above, where only its mode
  // was listed.
  plan.SetGames({{"race", {.modes = {"laps"}}}}, patient);
  EXPECT_THAT(plan.games, IsEmpty());
}

TEST_F(PlanContentTest, MetricsComeFromTheChosenSkillsInOrderWithRepeats) {
  EXPECT_THAT(TrainingPlan{}.GetMetrics(), IsEmpty());
  const TrainingPlan plan{.skills = {{"reach", TrainingPlan::Low},
                                     {"grip", TrainingPlan::High},
                                     {"elsewhere", TrainingPlan::Mid},
                                     {"unknown", TrainingPlan::High}}};
  // The order is that of the skill ids, grip before reach, although reach is written first. A
  // skill without metrics or unknown to the metadata adds nothing.
  EXPECT_THAT(plan.GetMetrics(), ElementsAre("grip_force", "reach_quality", "reach_height", "reach_quality"));
  const TrainingPlan off{.skills = {{"reach", TrainingPlan::Off}, {"grip", TrainingPlan::Low}}};
  EXPECT_THAT(off.GetMetrics(), ElementsAre("grip_force", "reach_quality"));
}

}  // namespace
}  // namespace orvessa::screens
