/*
 * Opens the results screen with built configurations and checks the texts, heights and charts that
 * the scene then shows. A test passes its configuration to Open, which runs the scene for a while
 * before anything is read, so expectations see a settled screen. The controller is a single shared
 * instance, and several tests open it repeatedly to check what carries over from one showing to
 * the next. One test takes its cards from a stored log of a cancelled level instead of building
 * them.
 */
#include "level/results/screen/result_screen_widgets.h"
#include "level_ui_test.h"
#include "platform/ui/layout/layout_element.h"

namespace orvessa::level {
namespace {

using Results = ResultScreenConfiguration;

class ResultScreenTest : public test::LevelUiTest {
 protected:
  static constexpr char kKey[] = "hud_collect", kInfo[] = "hud_log_rest";

  static ResultScreenController& Screen() { return *ResultScreenController::GetInstance(); }
  static void Open(const Results& results, std::function<void()> onClose = {}) {
    ResultScreenController::ShowResults(results, std::move(onClose));
    RunFor(1.1);
  }
  template <class Card>
  static Card& Find() {
    return *Screen().widgetsParent->FindInChildren<Card>();
  }
  static std::pair<float, float> HeightsOf(const ResultScreenCard& card) {
    // Dividing by the card's own unit gives heights that can be compared with plain numbers such
    // as 113 and 148, whatever that unit is.
    const auto& layout = card.Object().Get<LayoutElement>();
    return {*layout.minHeight / card.heightUnit, *layout.preferredHeight / card.heightUnit};
  }
};

TEST_F(ResultScreenTest, CardsShowTheirNumbers) {
  Open(Results().AddPercentageResult(kKey, "", kInfo, 0.125f));
  EXPECT_TRUE(Shows("12%"));
  // 0.125 is 12.5 percent but the text shows 12, and the bar has to agree with the text: it is
  // filled to 0.12, not 0.125.
  EXPECT_FLOAT_EQ(Find<NumberWidget>().barFillImage->FillAmount(), 0.12f);
  TapNamed("Info");
  EXPECT_TRUE(Shows("You can rest on the wall"));

  using Number = NumberWidgetConfiguration;
  Open(Results().Add(Number{.type = Number::Type::AvgMax,
                            .titleKey = kKey,
                            .floatValue = 1.5f,
                            .unit = Number::Unit::Float,
                            .maxFloatValue = 2}));
  // The two negative checks prove that a second opening replaces the cards and the information
  // text of the first.
  EXPECT_TRUE(Shows("1.50") && Shows("2.00") && !Shows("12%") && !Shows("You can rest on the wall"));
  EXPECT_FALSE(Find<NumberWidget>().bar->IsActive());

  Open(Results().AddMultiPercentageResult(kKey, kKey, kInfo, 75, {{"", 50}, {"", 100}, {"", 0}}, true, "hud_lap",
                                          false));
  EXPECT_TRUE(Shows("75%") && Shows("Lap 1") && Shows("Lap 3") && Shows("100%"));
  EXPECT_EQ(HeightsOf(Find<ManyNumberWidget>()), std::pair(113.0f, 148.0f));

  const auto degrees = SymmetryWidgetConfiguration::Mode::Degree;
  Open(Results().AddSymmetryResult(kKey, kKey, kInfo, {0.2f, 12, 15}, {0.4f, 20, 30}, degrees));
  EXPECT_TRUE(Shows("12°") && Shows("30°") && !Find<SymmetryWidget>().chart->Object().IsActive());
  EXPECT_EQ(HeightsOf(Find<SymmetryWidget>()), std::pair(110.0f, 120.0f));
  // The lists at the end are what brings up the chart; the call before passed none and had it
  // hidden. Points count from 1 along x, so {5, 7} becomes (1, 5) and (2, 7), and the two sides
  // may differ in length.
  Open(Results().AddSymmetryResult(kKey, kKey, kInfo, kKey, kKey, {0, 0, 0, {5, 7}}, {0, 0, 0, {9}}, degrees));
  EXPECT_EQ(Find<SymmetryWidget>().chart->Series("left").points, (std::vector<Vector2>{{1, 5}, {2, 7}}));
  EXPECT_EQ(Find<SymmetryWidget>().chart->Series("right").points, (std::vector<Vector2>{{1, 9}}));
}

TEST_F(ResultScreenTest, AStoredResultReopensWithoutTheCardsOfAnotherVersion) {
  Play();
  Gatherer().quality = 0.125f;
  Session().ExitLevel(LevelFinishStatus::Cancelled);
  LevelResultLog stored = StoredResults().at(0);
  // This is a reference into the stored log, so each edit below is seen by the next call of
  // reopen.
  std::vector<std::string>& cards = stored.resultScreenConfiguration.widgetConfigurations;
  cards[0] = ReplaceAll(cards.at(0), "quality_title", kKey);
  cards[0] = ReplaceAll(cards[0], "quality_subtitle", kKey);
  // The copy is made after the keys were replaced, so both cards carry the same titles and differ
  // in their number, 12 against 34.
  cards.push_back(ReplaceAll(cards[0], R"("intValue":12)", R"("intValue":34)"));
  const auto reopen = [&] {
    Results results = stored.ToResultScreenConfiguration();
    EXPECT_EQ(results.Level, &FirstLevel());
    Open(Results().Add(results.WidgetConfigurations()));
  };

  reopen();
  EXPECT_TRUE(Shows("12%") && Shows("34%"));
  // The first card alone gets the other version. It has to vanish while its neighbour stays, so
  // one unreadable card does not cost the rest.
  cards[0] = ReplaceAll(cards[0], R"("Version":0)", R"("Version":1)");
  reopen();
  EXPECT_TRUE(!Shows("12%") && Shows("34%"));
}

TEST_F(ResultScreenTest, TheListOfSettingsIsRememberedUnlessAResultHasNone) {
  const Results withSettings = Results().AddGameStat("hud_lap", "3").AddGameSetting("hud_music", "9");
  Open(withSettings);
  EXPECT_TRUE(Shows("3") && !Shows("9"));
  TapNamed("Settings or statistics");
  // Opening the same results again lands on the settings, because the choice made by the tap
  // outlives the screen. Results without settings fall back to the statistics, whatever was
  // chosen.
  Open(withSettings);
  EXPECT_TRUE(Shows("9") && Shows("Game settings") && !Shows("3"));
  Open(Results().AddGameStat("hud_lap", "4"));
  EXPECT_TRUE(Shows("4") && !Shows("Game settings") && !Scene::FindObject("Settings or statistics"));
}

TEST_F(ResultScreenTest, OnlyTheCloseButtonCallsBackAndTheWarningNeedsTheOption) {
  int closings = 0;
  const Results warned = Results().AddWarning("hud_other_people", kInfo);
  // The role by itself does not bring up the warning; the preference set further down is needed as
  // well.
  SetRoleList("featureFlagAL", {"MultiUserOption"});
  Open(warned, [&] { ++closings; });
  EXPECT_FALSE(Shows("Someone else is in view"));
  ResultScreenController::Exit();
  EXPECT_EQ(closings, 0);

  app::AppPreferences::SetBool("key-enable-milti-user", true);
  Open(warned, [&] { ++closings; });
  EXPECT_TRUE(Shows("Someone else is in view"));
  TapNamed("Close results");
  // A further exit after the button must not call back again. The count of 1 also shows that the
  // first opening's callback, skipped by Exit, was not run late.
  Screen().OnExitTriggered();
  EXPECT_EQ(closings, 1);
  EXPECT_FALSE(ResultScreenController::IsShowing());
}

}  // namespace
}  // namespace orvessa::level
