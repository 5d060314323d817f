/*
 * These tests check how stars turn into levels and ranks, how a trend line is fitted, and how star
 * counts reach the player and the widgets. A win first raises the count on the device and then
 * sends a result log, so the figures must agree before and after the backend answers. Counts
 * belong to the player in the session, and switching or logging out must change them.
 */
#include <cmath>

#include "people/progress/basic_progress_manager.h"
#include "people/progress/user_progression_behaviour.h"
#include "people/progress/user_progression_manager.h"
#include "people/statistics/linear_regression_calculator.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsNan;
using testing::Optional;

// Notes the user level at each redraw, so a test can count redraws and see what each one showed.
class StarLabel : public UserProgressionBehaviour {
 public:
  StarLabel() { autoUpdateUI = true; }
  void UpdateUI() override { shown.push_back(UserProgressionManager::Instance().UserLevel()); }
  std::vector<int> shown;
};

class ProgressTest : public test::PeopleTest {
 protected:
  static BasicProgressManager& Manager() { return *BasicProgressManager::Instance(); }
  static int Stars() { return UserProgressionManager::StarCount(); }

  // The log's write is not awaited, so the caller can check the local figures before the backend
  // has counted the win.
  static void Win(int stars) {
    Manager().UpdateStarCountLocally(stars);
    Manager().UpdateLevelStarsLocally("climb", stars);
    PlayerSubCollection(PlayedPatient().get(), "LevelResultLogs")
        ->Document()
        .Set({{"level", cloud::Map{{"levelId", "climb"}}}, {"status", "Success"}, {"stars", stars}});
  }
};

TEST(StarStanding, StarsAddUpToLevelsAndRanks) {
  const auto describe = [](int stars) {
    const StarStanding standing = StarStanding::Of(stars);
    return fmt::format("level {} {}/{} rank {}+{}", standing.level, standing.levelStars, standing.Threshold(),
                       standing.Rank(), standing.RankChips());
  };
  // Levels 1 to 3 take 1, 3 and 5 stars, so 4 stars reach level 3 and 9 reach level 4. With 12,
  // therefore, 3 of the 7 for level 4 are in hand. A rank spans five levels, which puts level 6 at
  // the start of rank 2.
  EXPECT_EQ(describe(0), "level 1 0/1 rank 1+0");
  EXPECT_EQ(describe(4), "level 3 0/5 rank 1+2");
  EXPECT_EQ(describe(12), "level 4 3/7 rank 1+3");
  EXPECT_EQ(describe(25), "level 6 0/13 rank 2+0");
  for (const auto& [level, threshold] : {std::pair{10, 21}, {11, 27}, {16, 45}, {21, 71}, {26, 81}}) {
    EXPECT_EQ(UserProgressionManager::StarsThresholdToLevelUp(level), threshold);
  }
}

TEST(LinearRegression, FitsALineAndLeavesDegenerateSeriesUnguarded) {
  using namespace LinearRegressionCalculator;
  using Series = std::vector<double>;
  // The fields are R², intercept and slope. With true, x runs from 0 to 1 over the whole series,
  // so 1, 2, 3 has slope 2; with false, x is 0, 1, 2 and the slope is per step.
  EXPECT_THAT(CalculateLinearRegressionYValuesOnly(Series{1, 2, 3}, true), Optional(FieldsAre(1, 1, 2)));
  EXPECT_THAT(CalculateLinearRegressionYValuesOnly(Series{1, 3, 2}, false), Optional(FieldsAre(0.25, 1.5, 0.5)));
  // A flat series has no variance in y, so R² is 0 divided by 0, while the line itself is still
  // valid.
  EXPECT_THAT(CalculateLinearRegressionYValuesOnly(Series{2, 2, 2}, true), Optional(FieldsAre(IsNan(), 2, 0)));
  EXPECT_FALSE(CalculateLinearRegressionYValuesOnly({}, true));
  EXPECT_FALSE(CalculateLinearRegression(Series{1, 2, 3}, Series{1, 2, 3, 4}));
}

TEST_F(ProgressTest, StarsShowAtOnceCountOnceAndSurviveARestart) {
  Win(3);
  Win(1);
  EXPECT_EQ(Stars(), 4);
  // The weaker second win adds its star to the total but does not lower the best result of the
  // level.
  EXPECT_EQ(Manager().Progress().BestStars("climb"), 3);
  Settle();
  // The backend's count replaces the local one; adding the two would give 8.
  EXPECT_EQ(Stars(), 4);
  SetOffline(true);
  RestartApp();
  EXPECT_EQ(UserProgressionManager::Instance().UserLevel(), 3);
  EXPECT_EQ(Manager().Progress().BestStars("climb"), 3);
}

TEST_F(ProgressTest, EachPlayerSeesTheirOwnStarsOnly) {
  Win(2);
  const PatientPtr patient = AddPatient();
  Patients().PlayAsPatient(patient);
  EXPECT_EQ(Stars(), 0);
  Win(3);  // Before the patient's document has arrived.
  EXPECT_EQ(Stars(), 3);
  Settle();
  EXPECT_EQ(Stars(), 3);
  Patients().PlayAsPatient(nullptr);
  Settle();
  // The therapist's own 2 stars return when the session ends, untouched by the patient's 3.
  EXPECT_EQ(Stars(), 2);
  Await(Users().Logout());
  EXPECT_EQ(UserProgressionManager::Instance().UserLevel(), 1);
}

TEST_F(ProgressTest, AWidgetRedrawsOncePerChangeWhileEnabledAndAllowed) {
  auto& label = AddManager<StarLabel>();
  const auto setStars = [&](int stars) {
    server->Put(UserPath() + "/Progress/BasicProgress", {{"starCount", stars}});
    Settle();
  };
  setStars(4);
  label.SetEnabled(false);
  setStars(12);
  label.DontUpdateOnComponentEnabled(true);
  label.SetEnabled(true);
  setStars(25);
  // The 1 is the redraw on being added, the 3 comes from 4 stars and the 6 from 25. Level 4 is
  // missing because 12 stars arrived while the widget was disabled and the redraw on enabling was
  // switched off.
  EXPECT_THAT(label.shown, ElementsAre(1, 3, 6));

  SetRoleList("featureFlagDL", {"UserProgression"});
  EXPECT_TRUE(UserProgressionManager::IsUserProgressionAllowed());
  SetUserFields({{"userType", "Physician"}});
  // A physician is refused even though the feature is switched on for the account.
  EXPECT_FALSE(UserProgressionManager::IsUserProgressionAllowed());
}

}  // namespace
}  // namespace orvessa::people
