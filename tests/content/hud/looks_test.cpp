
/*
 * Brings up the overlays of a level in three languages, on upright and wide screens, and checks
 * that texts fit and controls can be reached. Each test sets its options, plays a level, pushes
 * the overlays into a crowded state through their controllers, and runs just enough time before
 * calling Check. Check measures everything in the scene at that moment, and also keeps a picture
 * if a screenshot folder is set. The order of calls matters: options, roles and preferences come
 * before Play, and short-lived messages must still be up when Check runs.
 */
#include "catalog/localization/localization_manager.h"
#include "content/hud/art/game_sprites.h"
#include "content/hud/setting_rows.h"
#include "content/kit/kit.h"
#include "input/framing/pose_presence_aggregator.h"
#include "level/results/score_panel/game_score_container.h"
#include "level/ui/hud/guidance_ui_controller.h"
#include "level/ui/settings/setting_controls.h"
#include "level/ui/shapes/shape_sequence_card_view.h"
#include "level_ui_test.h"
#include "platform/render/window/offscreen_screen.h"
#include "player/core/collectables_controller.h"
#include "player/core/player_events.h"
#include "support/screenshots.h"
#include "support/showcase_world.h"
#include "util/ui/scroll_rect_extensions.h"
#include "world/objects/collectables/collectable_mineral.h"

namespace orvessa::content {
namespace {

using Kind = input::CollectableType;
using catalog::Language;
using catalog::LocalizationManager;

/// Every overlay, in a language and on an upright or a wide screen.
class LevelLooksTest : public test::LevelUiTest, public ::testing::WithParamInterface<std::tuple<Language, bool>> {
 protected:
  // Runs after the base constructor and before any level is built, so the language, the
  // orientation and the replaced world all apply to the first level.
  LevelLooksTest() {
    LocalizationManager::ChangeLanguage(std::get<Language>(GetParam()));
    // Just one pair of orientations is allowed, so the screen has to turn to the one under test;
    // Check confirms that it did.
    FirstLevel().config->portrait = FirstLevel().config->portraitUpsideDown = !IsWide();
    FirstLevel().config->landscapeLeft = FirstLevel().config->landscapeRight = IsWide();
    // Without a screenshot folder the plain world with its camera stays, as the measurements don't
    // depend on the scenery.
    if (test::ScreenshotFolder()) addWorld = [](SceneObject& root) { test::showcase::Build().SetParent(&root); };
  }

  static bool IsWide() { return std::get<bool>(GetParam()); }

  /// No text is cut short, and every control that cannot be scrolled to is whole on the screen and large enough.
  void Check(const char* name) {
    // One step lets changes made just before the call reach the layout before it is measured.
    Step();
    const Vector2Int size = Device::ScreenSize();
    EXPECT_EQ(size.x > size.y, IsWide());
    for (const Ref<Text>& text : Scene::FindAll<Text>()) {
      EXPECT_FALSE(text->Layout().truncated || text->Layout().splitsWord) << name << ": " << text->GetText();
    }
    for (const Ref<Selectable>& control : Scene::FindAll<Selectable>()) {
      const RectTransform& rect = RectOf(*control);
      // The shorter side counts, so a wide but flat button fails. This applies to controls inside
      // scroll views too.
      EXPECT_GE(std::min(rect.Width(), rect.Height()), Theme::kTouchSize) << control->Object().Path();
      // A control in a list may rightly lie outside the screen at the current scroll position, so
      // only its size is checked.
      if (control->Object().FindInParents<ScrollView>()) continue;
      const Rect box = rect.ScreenRect();
      EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.Max().x <= size.x && box.Max().y <= size.y)
          << control->Object().Path();
    }
    if (!test::ScreenshotFolder()) return;
    // Created with the first picture and kept for the later ones of the same test.
    if (!screen_) screen_.emplace();
    test::KeepScreenshot(screen_->Capture(), fmt::format("{}-{}-{}", name, IsWide() ? "wide" : "tall",
                                                         LocalizationManager::GetApplicationLanguageCode()));
  }

  // Needs at least two pages, since it divides by pages - 1. Three pages give the positions 1, 0.5
  // and 0, and the page number is added to the name, as in "results0".
  void CheckScrolling(const char* name, ScrollView& list, int pages) {
    for (int page = 0; page < pages; ++page) {
      list.SetNormalizedPosition({0, 1 - static_cast<float>(page) / static_cast<float>(pages - 1)});
      Check(fmt::format("{}{}", name, page).c_str());
    }
  }

 private:
  std::optional<OffscreenScreen> screen_;
};

TEST_P(LevelLooksTest, HudAndSettings) {
  // Must be set before Play, which builds the overlays from it.
  options = {.oxygen = true,
             .health = true,
             .stamina = true,
             .eventLog = true,
             .announcedSettings = {player::AvailableEvent::UseRightHand}};
  Play();
  Hud().ShowMaxScoreIfNeeded(1500);
  Hud().ShowTimer();
  Hud().SetTimer(83.0f);
  Hud().ShowCollectablesTarget({{Kind::Mineral1, 12}, {Kind::Mineral2, 2}, {Kind::Flower1, 3}});
  Hud().ShowFocusBar();
  Hud().UpdateFocusBarFill(0.7f);
  Player().AddPoints(1240);
  // Scales the current value instead of setting one, so the bar stands at 30 percent of where it
  // was, whatever the maximum is.
  Player().healthController->currentValue *= 0.3f;
  Player().staminaController->currentValue *= 0.7f;
  // Set against the targets above, this covers three cases: 10 of 12 is under way, 2 of 2 is
  // complete, and the flower has not been collected at all.
  Player().AddTag(player::CollectablesContainer{.map = {{Kind::Mineral1, 10}, {Kind::Mineral2, 2}}});
  RunFor(1);
  // Turns a point in front of the camera into a world position, so the two events land side by
  // side in view, in the plain world as in the showcase.
  const auto ahead = [](float x) { return Camera::Main()->Object().TransformPoint({x, -1.5f, 10}); };
  player::PlayerEventsTrackingSystem::AddEvent(
      player::PlayerCollectedItemEvent{.collectableType = Kind::Mineral3, .score = 25, .position = ahead(-1)});
  player::PlayerEventsTrackingSystem::AddEvent(
      player::PlayerHitByObstacleEvent{.scoreToReduce = 10, .position = ahead(1)});
  // The events were added after the full second above, so that the check comes only 0.4 seconds
  // after them.
  RunFor(0.4);
  Check("hud");

  Cards().ShowInstruction(input::GuidelineType::Guidance);
  Cards().HideInstructions(false);
  TapNamed("Pause");
  Settings().OpenCamera->SetOn(true);
  RunFor(0.5);
  Check("settings");
  TapNamed("Resume");

  // The card gets its good and bad items from this tag, so the tag is added before the card is
  // shown.
  level::LevelTags::Container().AddTag(level::LevelDiscriminationData{.goodItems = {Kind::SpaceMineralVariantNumber7},
                                                                      .badItems = {Kind::SpaceMineralVariant2}});
  Hud().ShowDiscriminationCard();
  RunFor(2);
  Check("discrimination");
  Hud().ShowGameOverScreenWithReason("hud_log_low_oxygen");
  Session().ExportResultsEarly(level::LevelFinishStatus::Failed);
  RunFor(4);
  Check("game-over");
}

TEST_P(LevelLooksTest, MessagesAndTheFocusTask) {
  options = {.stamina = true, .itemCounter = true};
  // The role and the preference are both set before Play, so the level starts with several users
  // enabled.
  SetRoleList("featureFlagAL", {"MultiUserOption"});
  app::AppPreferences::SetBool(app::AppPreferences::KeyEnableMultiUser, true);
  Play();
  auto& judge = Session().Object().Add<input::PosePresenceAggregator>();
  // Disabled so that it does not replace the values written below with readings of its own.
  judge.SetEnabled(false);
  judge.NumberOfPersonsDetected = 2;
  judge.CurrentInterference = input::InterferenceClass::Yellow;
  Player().staminaController->currentValue *= 0.4f;
  Player().Object().Get<player::CollectablesController>().AddCollectable(typeid(world::CollectableMineral), 7);
  level::InteractionLabel& message = *Hud().interactionLabel;
  message.Object().SetActive(true);
  message.SetKey("hud_log_rest");
  message.Show(1.5f);
  // Shorter than the 1.5 seconds of the message, which is therefore still up for the check.
  RunFor(1.2);
  Check("messages");
  const auto& guidance = *Scene::Find<level::GuidanceUIController>();
  // "x7" comes from the seven minerals added above, and the container shows because two persons
  // are detected.
  EXPECT_TRUE(Shows("x7") && guidance.interferenceContainer->IsActive());
  EXPECT_EQ(guidance.inferenceColorableElements.at(0)->color, guidance.interferenceYellowColor);

  // The interference stays Yellow; going back to one person is enough to hide the container.
  judge.NumberOfPersonsDetected = 1;
  Hud().ShowFocusTaskUI(GoldStarSprite());
  RunFor(1.4);
  Check("focus-task");
  EXPECT_FALSE(guidance.interferenceContainer->IsActive());
  // 2.6 seconds have run since the message was shown for 1.5, so it must not linger over the focus
  // task.
  EXPECT_EQ(message.CurrentState(), level::InteractionLabel::State::Hidden);
}

TEST_P(LevelLooksTest, RaceAndSequence) {
  using Shape = level::ShapeSequenceImage::Shape;
  using Paint = level::ShapeSequenceImage::ColorType;
  options = {.score = false, .race = true, .shapeSequence = true};
  // Overrides the sequence setting with "0"; the card is filled and shown by hand further down.
  Play({.parameterOverrides = app::LevelParameters{{"key-mgsetting-show-memory-sequence", "0"}}});
  Hud().UpdatePlayerLaps(2, 3);
  Hud().UpdateRacePosition(2);
  Hud().UpdatePlayerSpeed(20);
  Player().AddTag(player::RaceLapsData{.requiredLaps = 3, .trackCheckpointCount = 4, .laps = 1});
  Hud().AddRacerToTrackProgress(Player());
  Hud().CountdownController->StartCountdown();
  // Stops while the countdown is still on, so that it is checked together with the race overlays;
  // it is ended before the sequence card comes up.
  RunFor(1);
  Check("race");

  Hud().CountdownController->EndCountdown();
  auto& card = *Scene::Find<level::ShapeSequenceCardView>();
  int index = 0;
  // The running index gives each of the six shapes a colour type of its own, from 0 to 5.
  for (const Shape shape : {Shape::Triangle, Shape::Seven, Shape::Plahpon, Shape::Ten, Shape::Cross, Shape::Circle})
    card.AddImage(shape, Paint{index++});
  // Stops short of the six images, so the card is checked partway through its sequence.
  card.ShowUpToIndex(4);
  // Ten seconds outlast the three that run before the check.
  card.Show(10);
  Player().StartShake(3);
  Scene::Find<level::GuidanceUIController>()->ShowMoveRightWarning(true);
  RunFor(3);
  Check("sequence");
}

TEST_P(LevelLooksTest, ScorePanelAndResultScreen) {
  using Mode = level::SymmetryWidgetConfiguration::Mode;
  SetRoleList("featureFlagAL", {"MultiUserOption"});
  app::AppPreferences::SetBool(app::AppPreferences::KeyEnableMultiUser, true);
  Play();
  Win(70);
  // Long enough for the panel to finish its entrance before a feeling is tapped.
  RunFor(11);
  test::TapAt(test::ScreenCenterOf(Scene::FindObject("Feelings")->Child(3)));
  RunFor(0.5);
  Check("score");
  // Holds for the three languages of this suite, where all but English read from right to left.
  // Another left-to-right language would need this line changed.
  const bool rightToLeft = std::get<Language>(GetParam()) != Language::English;
  // A negative horizontal scale mirrors the sprite, so one arrow serves both directions.
  EXPECT_EQ(Scene::Find<level::GameScoreContainer>()->nextBtnImage->Object().LocalScale().x < 0, rightToLeft)
      << "the arrow on Next points the way the text reads";

  const std::string title = "metric_fluency_shortlabel", subtitle = "hud_log_rest",
                    info = "result_screen_warning_multi_person_text";
  const std::vector<std::pair<std::string, int>> parts{
      {"hud_log_left_hand", 82}, {"hud_log_right_hand", 64}, {"hud_lap", 100}};
  // Filled after the win but before Results is tapped, because the source hands over its
  // configuration when the results are opened.
  level::ResultScreenConfiguration& results = Scene::Find<test::FakeResultSource>()->results;
  // Puts the different kinds of cards into one list, with and without a target or further parts,
  // so that each is measured. They share the same texts, as the layout is what is tested.
  results.AddWarning("result_screen_warning_multi_person_title", info)
      .AddGameStat("game_statistic_label_time", "02:15")
      .AddGameStat("game_statistic_label_oxygen", "42")
      .AddGameSetting("hud_log_shield", "1")
      .AddPercentageResult(title, subtitle, info, 86)
      .AddPercentageResultMaxAvg(title, subtitle, info, 58, 91)
      .AddResultNotAvailable(title, subtitle, info)
      .AddMultiPercentageResult(title, subtitle, info, 82, parts, false, {}, false)
      .AddMultiPercentageResult(title, subtitle, info, 82, parts, true, "result_screen_label_target", true)
      .AddSymmetryResult(title, subtitle, info, {0.6f, 108, 131}, {0.8f, 144, 160}, Mode::Degree)
      .AddSymmetryResult(title, subtitle, info, "game_statistic_label_time", title,
                         {0.6f, 0.6f, 0.8f, {0.4f, 0.6f, 0.5f, 0.8f}}, {0.8f, 0.8f, 0.9f, {0.7f, 0.9f, 0.8f, 0.9f}},
                         Mode::Percentage)
      .AddNotEnoughDataResult(title, subtitle, info);
  TapNamed("Results");
  RunFor(1.1);
  const auto screen = level::ResultScreenController::GetInstance();
  ScrollView& list = *screen->widgetsParent->FindInParents<ScrollView>();
  CheckScrolling("results", list, 3);

  // The info bubble covers the card whose button opened it, so it comes last.
  screen->widgetsParent->FindAllInChildren<Button>().at(2)->onClick.Notify();
  // The opened bubble needs a step before its position can be used to scroll to it; otherwise the
  // list would be moved by an outdated layout.
  Step();
  list.SetNormalizedPosition(util::ScrollRectExtensions::GetScrollPosition(list, RectOf(*screen->infoPanel)));
  Check("results-info");
}

TEST_P(LevelLooksTest, ScoreWithoutProgressionAndSettingRows) {
  // The roles are set before Play, so the level ends with a badge instead of the score panel.
  BecomeTherapist();
  SetRoleList("gameModeAL", {"game"});
  SetRoleList("featureFlagDL", {"UserProgression"});
  Play();
  Win(100);
  RunFor(3);
  Check("badge");

  // The rows are built on a canvas of their own, outside the settings panel, so that each kind can
  // be checked without a game that offers it.
  Instantiate([](SceneObject& root) {
    const Page page = MakePage(AddUiChild(MakeCanvas(root, 100).Object(), "Page"));
    LocalizationManager::LocalizeTMP(
        Instantiate(BuildCategoryRow, &page.body).Get<level::SettingsCategoryUIController>().title,
        "result_screen_game_settings");
    for (const auto build : {BuildChoiceRow, BuildSliderRow, BuildSwitchRow}) {
      auto& row = Instantiate(build, &page.body).Get<level::SettingControl>();
      LocalizationManager::LocalizeTMP(row.titleTMP, "hud_log_auto_landing");
      // Opens the explanation of each row, so its text is measured along with the title.
      row.infoContainer->SetActive(true);
    }
    LocalizationManager::LocalizeTMP(Instantiate(BuildSeparatorRow, &page.body).Get<level::SeparatorController>().text,
                                     "hud_collect");
    SceneObject& icons = AddGrid(page.body, 8, {.gap = 8});
    // Goes through the kinds by number, which needs them to be consecutive from 0. A kind added
    // after SpaceMineralVariant19 is not drawn until this bound is raised.
    for (int kind = 0; kind <= static_cast<int>(Kind::SpaceMineralVariant19); ++kind)
      AddPicture(icons, CollectableSprite(Kind{kind}), {110, 110});
  });
  auto& choice = *Scene::Find<level::MultiToggleController>();
  // The toggles come first, because the value "2" selects one of them, here the middle one.
  choice.UpdateToggles({{"hud_log_speed_low", "1"}, {"hud_log_speed_mid", "2"}, {"hud_log_speed_fast", "3"}});
  choice.SetValue("2");
  Check("rows");
}

// Three languages by two orientations make six runs of each test, thirty in all. false stands for
// the upright screen and true for the wide one.
INSTANTIATE_TEST_SUITE_P(Screens, LevelLooksTest,
                         ::testing::Combine(::testing::Values(Language::English, Language::Hebrew, Language::Arabic),
                                            ::testing::Bool()));

}  // namespace
}  // namespace orvessa::content
