/*
 * Plays levels in a test scene and checks what the HUD draws, says and stores: bars, score popups,
 * countdown, cards, the camera picture and voice lines. A typical test sets options, preferences
 * or level parameters first, because Play builds the level from them. It then changes the player,
 * raises events on the bus or calls a view directly, and lets frames pass with Step or RunFor
 * before it reads the result. Layout tests compare screen rectangles in landscape, and tests that
 * play several levels leave the session and call Settle in between.
 */
#include "catalog/audio/audio_localization_manager.h"
#include "catalog/localization/localization_manager.h"
#include "content/audio/sound_effects.h"
#include "content/hud/hud_templates.h"
#include "level/ui/hud/fps_label.h"
#include "level/ui/settings/tuning_rows.h"
#include "level/ui/shapes/shape_sequence_card_view.h"
#include "level_ui_test.h"
#include "platform/core/enum_names.h"
#include "platform/render/window/offscreen_screen.h"
#include "player/core/player_events.h"
#include "support/screenshots.h"
#include "world/scene/background_music_player.h"

namespace orvessa::level {
namespace {

using Bus = player::PlayerEventsTrackingSystem;
using Kind = input::CollectableType;
using ::testing::ElementsAre;

class HudTest : public test::LevelUiTest {
 protected:
  // Reads the popups now in the scene, in child order. Two steps let the HUD turn the raised
  // events into popups, and the 1.5 seconds afterwards let these expire, so the next call sees
  // only its own.
  static std::vector<std::string> Popups() {
    Step(2);
    std::vector<std::string> texts;
    for (const auto& text : Scene::FindObject("Score feedback")->FindAllInChildren<Text>())
      texts.push_back(text->GetText());
    RunFor(1.5);
    return texts;
  }
};

// Minutes wrap at the hour: 3725 s is 1 h 2 min 5 s and reads 02:05. 65.9 s is cut to 65, not
// rounded to 66.
TEST(ClockText, DropsHoursAndFractionsAndNeverGoesBelowZero) {
  EXPECT_EQ(ClockText(65.9f), "01:05");
  EXPECT_EQ(ClockText(3725), "02:05");
  EXPECT_EQ(ClockText(-2), "00:00");
}

TEST_F(HudTest, BarsTakeTheFirstLevelBelowTheirFillAndEase) {
  options.stamina = true;
  Play();
  // With the HUD component disabled, only the amounts set below reach the bar, not the player's
  // real stamina.
  Hud().SetEnabled(false);
  GenericBar& bar = *Hud().staminaBar;
  const Image& fill = bar.bar->Object().Get<Image>();
  // The order matters: the bar falls through its levels, rises again, and is then emptied. Going
  // from 0.7 to 0.0 must keep the colour of level 0, not that of the lowest level.
  for (const auto [amount, level] : {std::pair{0.7f, 0}, {0.5f, 1}, {0.1f, 2}, {0.7f, 0}, {0.0f, 0}}) {
    bar.UpdateFill(amount, -1, true);
    EXPECT_EQ(fill.color, bar.levels[level].color) << amount;
  }
  bar.UpdateFill(1);
  Step();
  // One step covers only about a twelfth of the way from empty to full, which shows that this call
  // eases instead of jumping.
  EXPECT_NEAR(fill.FillAmount(), 0.083f, 0.001f);
  // Visibility follows the requested amount, not the drawn one: the bar is already hidden at a
  // target of 1 while its fill is still near 0.083. The 0.999 below shows it again without a frame
  // passing.
  EXPECT_EQ(bar.Object().Get<CanvasGroup>().alpha, 0);
  bar.UpdateFill(0.999f);
  EXPECT_EQ(bar.Object().Get<CanvasGroup>().alpha, 1);
}

TEST_F(HudTest, LowOxygenIsAnnouncedOncePerFallAndNotAfterTheFinish) {
  options.oxygen = true;
  Play();
  auto& oxygen = *Player().oxygenController;
  // Sets the oxygen left in seconds by multiplying with the drain rate, then counts the frames
  // that carry a warning. Five frames use up far less than the one-second margin around the
  // critical value, so the drain itself does not cross it.
  const auto warningsAt = [&](float secondsLeft) {
    oxygen.currentValue = secondsLeft * oxygen.autoDrainRate;
    int warnings = 0;
    for (int frame = 0; frame < 5; ++frame) {
      Step();
      warnings += Bus::HasEvent<player::PlayerLowOxygenEvent>();
    }
    return warnings;
  };
  const float critical = Player().criticalOxygenSeconds;
  // A braced list is evaluated left to right, so the five calls form one story: above, first fall,
  // still below, refilled, second fall. Only the two falls warn, and the refill is what arms the
  // second warning.
  EXPECT_THAT((std::vector{warningsAt(critical + 1), warningsAt(critical - 1), warningsAt(1), warningsAt(critical + 1),
                           warningsAt(1)}),
              ElementsAre(0, 1, 0, 0, 1));
  // The last call left about one second of oxygen, well under the critical value, so it is the
  // finish tag alone that must keep the bar's alert off.
  LevelTags::Container().AddTag<LevelIsFinishedTag>();
  Step();
  EXPECT_FALSE(Hud().oxygenBar->Object().Get<ActivateOnFillAmount>().IsActivated());
}

TEST_F(HudTest, TargetsAreTickedOnlyAtTheExactCountAndTheScoreCountsUp) {
  Play();
  Hud().ShowCollectablesTarget({{Kind::Mineral2, 5}, {Kind::Flower1, 3}});
  EXPECT_EQ(Hud().collectablesUIController->container->Object().ChildCount(), 3);
  // Each pass replaces the player's whole container and then raises the collected event, so the
  // HUD reads the new count. Six out of five takes the tick away again.
  for (const int count : {4, 5, 6}) {
    Player().AddTag(player::CollectablesContainer{.map = {{Kind::Mineral2, count}}});
    Bus::AddEvent<player::PlayerCollectedItemEvent>();
    Step(2);
    EXPECT_TRUE(Shows(fmt::format("{}/5", count)) && Shows("0/3"));
    EXPECT_EQ(Scene::Find<CollectableTargetUI>()->checkmarkAnimator->GetBool("Show"), count == 5);
  }
  // The label counts up over about a second: after 0.5 s it has reached half of 11, 5.5, shown as
  // 5, and after 1.1 s the full 11.
  Player().AddPoints(11);
  RunFor(0.5);
  EXPECT_TRUE(Shows("5"));
  RunFor(0.6);
  EXPECT_TRUE(Shows("11"));
}

TEST_F(HudTest, PopupsFollowTheEventsAndFocusLevelsHideMostOfThem) {
  Play();
  // Raises one event of each scoring kind. The landing penalty is already negative and is shown as
  // it is, while the obstacle's 7 is a positive amount that the popup shows as -7.
  const auto raise = [](int itemScore) {
    Bus::AddEvent(player::WrongLandingSpotEvent{.scoreReduction = -50});
    Bus::AddEvent(player::PlayerCollectedItemEvent{.collectableType = Kind::Mineral1, .score = itemScore});
    Bus::AddEvent(player::PlayerHitByObstacleEvent{.scoreToReduce = 7});
  };
  raise(10);
  EXPECT_THAT(Popups(), ElementsAre("-50", "10", "-7"));
  // An item worth nothing gives no popup at all, not one that reads 0.
  raise(0);
  EXPECT_THAT(Popups(), ElementsAre("-50", "-7"));
  LevelTags::Container().AddTag(FocusLevelTag{.HideScoreEffects = true});
  raise(10);
  // The landing penalty keeps its text in such a focus level. Of the other two events only one
  // popup is left, and its text is empty.
  EXPECT_THAT(Popups(), ElementsAre("-50", ""));

  const Vector3 spot{1, 2, 0};
  Bus::AddEvent(player::WrongLandingSpotEvent{.position = spot});
  Step(2);
  // The newest popup is the last child. Its position is compared in screen pixels, and z is left
  // out because for a screen point it is a depth.
  const Vector3 popup = Scene::FindObject("Score feedback")->ChildList().back()->Position();
  EXPECT_NEAR(popup.x, Camera::Main()->WorldToScreenPoint(spot).x, 0.5f);
  EXPECT_NEAR(popup.y, Camera::Main()->WorldToScreenPoint(spot).y, 0.5f);
}

TEST_F(HudTest, CountdownAndPlaceBadgeGoThroughTheirSteps) {
  options.race = true;
  Play();
  LevelStartCountdownController& countdown = *Hud().CountdownController;
  // Gives the index of the first active element, or the number of elements if none is active.
  const auto shownAt = [&](float progress) {
    countdown.ShowElement(progress);
    return std::ranges::find_if(countdown.elements, &SceneObject::IsActive) - countdown.elements.begin();
  };
  countdown.StartCountdown();
  // The expected indexes equal progress times four, rounded down: 0.25 gives 1, 0.99 gives 3.96
  // and so 3, and 1 gives 4.
  EXPECT_THAT((std::vector{shownAt(0), shownAt(0.25f), shownAt(0.99f), shownAt(1)}), ElementsAre(0, 1, 3, 4));

  const RacePositionLabel& badge = *Hud().racePositionController->positionLabel;
  Hud().UpdateRacePosition(8);
  Hud().UpdatePlayerSpeed(0.01f);
  // The badge changes with a delay: no sprite yet after 0.25 s, the new place by 0.75 s. By then
  // the controller has switched itself off.
  RunFor(0.25);
  EXPECT_FALSE(badge.image->sprite);
  RunFor(0.5);
  EXPECT_EQ(badge.image->sprite, badge.assetsMap->GetImage(RaceAssetMap::AssetType::EightPlace));
  EXPECT_FALSE(Hud().racePositionController->IsEnabled());
  EXPECT_EQ(Hud().speedLabel->label->GetText(), "1");
}

TEST_F(HudTest, TheCountdownCoversNeitherTheScoreNorTheCounters) {
  FirstLevel().config->portrait = FirstLevel().config->portraitUpsideDown = false;
  Play();
  Hud().ShowCollectablesTarget({{Kind::Mineral2, 8}, {Kind::SpaceGlow, 14}, {Kind::Mineral3, 9}});
  RunFor(0.5);
  const Rect targets = RectOf(*Scene::FindObject("Targets")).ScreenRect();
  const Rect score = RectOf(*Hud().scoreLabel).ScreenRect();
  // An empty rectangle overlaps nothing, so without this check the loop below could pass without
  // testing anything.
  ASSERT_GT(targets.width, 0);
  LevelStartCountdownController& countdown = *Hud().CountdownController;
  countdown.StartCountdown();
  for (const float progress : {0.0f, 0.25f, 0.5f, 1.0f}) {
    countdown.ShowElement(progress);
    RunFor(0.4);
    for (const auto& step : countdown.elements) {
      if (!step->IsActive()) continue;
      SCOPED_TRACE(step->name);
      const Rect disc = RectOf(*step).ScreenRect();
      EXPECT_FALSE(disc.Overlaps(targets));
      EXPECT_FALSE(disc.Overlaps(score));
    }
  }
}

TEST_F(HudTest, TheShakePromptLeavesTheHeroTheSignTheShapesAndTheControlsUncovered) {
  FirstLevel().config->portrait = FirstLevel().config->portraitUpsideDown = false;
  options.shapeSequence = true;
  for (const auto language : {catalog::Language::English, catalog::Language::Arabic}) {
    SCOPED_TRACE(EnumName(language));
    // The language is changed before Play so that the level's HUD is laid out for it. Arabic
    // covers the mirrored layout.
    catalog::LocalizationManager::ChangeLanguage(language);
    Play();
    auto& card = *Scene::Find<ShapeSequenceCardView>();
    for (int i = 0; i < 5; ++i) card.AddImage(ShapeSequenceImage::Shape::Circle, ShapeSequenceImage::ColorType::Blue);
    card.Show(30);
    RunFor(1);
    const Rect prompt = RectOf(*Hud().shakeIndicator).ScreenRect();
    const Rect screen = RectOf(*Hud().shakeIndicator->Object().Parent()).ScreenRect();
    // The chase camera keeps the hero in the middle of the lower half.
    const Rect hero{screen.Center().x - screen.width / 8, screen.y, screen.width / 4, screen.height / 2};
    // Screen y grows upwards, so the hero's area is the middle quarter of the width in the lower
    // half. The sign's area is the middle third in the upper half.
    EXPECT_FALSE(prompt.Overlaps(hero));
    // Over the hero, at the top, stands the sign of the island it has landed on.
    const Rect sign{screen.Center().x - screen.width / 6, screen.Center().y, screen.width / 3, screen.height / 2};
    EXPECT_FALSE(prompt.Overlaps(sign));
    EXPECT_FALSE(prompt.Overlaps(RectOf(card).ScreenRect()));
    EXPECT_FALSE(prompt.Overlaps(RectOf(*Hud().scoreLabel).ScreenRect()));
    EXPECT_FALSE(prompt.Overlaps(RectOf(*Settings().PresentButton).ScreenRect()));
    // Runs after the checks and only when a screenshot folder is set, so showing the prompt here
    // does not affect them.
    if (test::ScreenshotFolder()) {
      Hud().shakeIndicator->shakeAnimator->SetBool("Show", true);
      card.ShowAllHighlightUpToIndex(1);
      RunFor(1);
      test::KeepScreenshot(OffscreenScreen().Capture(), fmt::format("shake-{}", EnumName(language)));
    }
    Session().ExitLevel(LevelFinishStatus::Cancelled);
    Settle();
  }
}

TEST_F(HudTest, TheShapesReachedCarryATickBesideTheirBrightness) {
  options.shapeSequence = true;
  Play();
  auto& card = *Scene::Find<ShapeSequenceCardView>();
  for (int i = 0; i < 3; ++i) card.AddImage(ShapeSequenceImage::Shape::Square, ShapeSequenceImage::ColorType::Green);
  const auto ticks = [&] {
    std::vector<bool> shown;
    for (const auto& image : card.Images()) shown.push_back(image->doneMark->IsActive());
    return shown;
  };
  card.ShowAll();
  EXPECT_THAT(ticks(), ElementsAre(false, false, false));
  // The index is inclusive: 1 ticks the first two of the three shapes.
  card.ShowAllHighlightUpToIndex(1);
  EXPECT_THAT(ticks(), ElementsAre(true, true, false));
  // Clearing must also drop the ticks, so a shape added afterwards starts without one.
  card.Clear();
  card.AddImage(ShapeSequenceImage::Shape::Square, ShapeSequenceImage::ColorType::Green);
  card.ShowAll();
  card.Toggle();
  card.Toggle();
  EXPECT_THAT(ticks(), ElementsAre(false)) << "a hint marks nothing as reached";
}

TEST_F(HudTest, ARememberedSequenceHidesAndTheHintBringsItBackForTenSeconds) {
  options.shapeSequence = true;
  Play({.parameterOverrides = app::LevelParameters{{"key-mgsetting-show-memory-sequence", "0"}}});
  auto& card = *Scene::Find<ShapeSequenceCardView>();
  // Lets time pass and draws the card as text, x for a shown shape and a dot for a hidden one.
  // Times add up from call to call.
  const auto shownAfter = [&](double seconds) {
    RunFor(seconds);
    std::string shown;
    for (const auto& image : card.Images()) shown += image->IsShown() ? 'x' : '.';
    return shown;
  };
  card.animationFraction = 1;
  for (int i = 0; i < 3; ++i) card.AddImage(ShapeSequenceImage::Shape::Plahpon, ShapeSequenceImage::ColorType::Purple);
  card.ShowAll();
  // Show hides what ShowAll revealed and brings the shapes in one after another. The checks fall
  // 1.1, 3.1 and 4.1 s after it, the last just past the four seconds asked for.
  card.Show(4);
  EXPECT_EQ(shownAfter(1.1), "x..");
  EXPECT_EQ(shownAfter(2), "xxx");
  EXPECT_EQ(shownAfter(1), "...");

  card.ShowUpToIndex(0);
  EXPECT_EQ(shownAfter(1.1), "x..");
  TapNamed("Hint");
  EXPECT_EQ(shownAfter(9.8), "xxx");
  // This is 11.3 s after the tap. The card returns to what it showed before the hint, the first
  // shape, and not to an empty row.
  EXPECT_EQ(shownAfter(1.5), "x..");
}

TEST_F(HudTest, TheCameraPictureYieldsToACardAndSurvivesAQuickChangeOfMind) {
  Play();
  const auto isShown = [] { return Cards().rawImageCameraContainer->Object().IsActiveSelf(); };
  const auto stored = [] { return app::AppPreferences::GetBool("key-mgsetting-camera-active", false); };
  // Three changes in one frame: the last one must win even though earlier transitions have barely
  // begun, and each change is still logged.
  for (const bool on : {true, false, true}) Settings().OpenCamera->SetOn(on);
  RunFor(0.5);
  EXPECT_TRUE(isShown() && stored());
  EXPECT_EQ(Events("game-settings-toggle-camera").size(), 3u);

  Cards().onInstructionShowed.Notify(true, input::GuidelineAppearanceMode::NoAnimation);
  // The card hides the picture but leaves the stored preference alone, which is how the picture
  // can return when the card goes.
  EXPECT_TRUE(!isShown() && stored());
  Cards().onInstructionHidden.Notify(true, input::GuidelineAppearanceMode::NoAnimation);
  EXPECT_TRUE(isShown());

  Settings().CloseCameraButton->onClick.Notify();
  RunFor(0.5);
  EXPECT_FALSE(isShown() || stored() || Settings().OpenCamera->IsOn());
  // The close button also turns the switch off, yet the whole action adds one event, from three to
  // four, not two.
  EXPECT_EQ(Events("game-settings-toggle-camera").size(), 4u);
}

TEST_F(HudTest, TheCameraPictureChosenWhileACardShowsItIsStoredAndWaitsForTheCard) {
  Play();
  const auto isShown = [] { return Cards().rawImageCameraContainer->Object().IsActiveSelf(); };
  const auto stored = [] { return app::AppPreferences::GetBool("key-mgsetting-camera-active", false); };
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Cards().onInstructionShowed.Notify(true, input::GuidelineAppearanceMode::NoAnimation);
    Settings().OpenCamera->SetOn(on);
    RunFor(0.5);
    EXPECT_FALSE(isShown()) << "the card has the picture, and the corner would show an empty frame";
    EXPECT_EQ(stored(), on);
    Cards().onInstructionHidden.Notify(true, input::GuidelineAppearanceMode::NoAnimation);
    RunFor(0.5);
    EXPECT_EQ(isShown(), on);
  }
  // Only the two choices are logged. Hiding and restoring the picture around a card adds no
  // events.
  EXPECT_EQ(Events("game-settings-toggle-camera").size(), 2u);

  // A card without the picture that replaces one with it gives the picture back at once.
  Settings().OpenCamera->SetOn(true);
  // No hidden notice is sent between these two, so the second card alone has to release the
  // picture.
  Cards().onInstructionShowed.Notify(true, input::GuidelineAppearanceMode::NoAnimation);
  Cards().onInstructionShowed.Notify(false, input::GuidelineAppearanceMode::NoAnimation);
  RunFor(0.5);
  EXPECT_TRUE(isShown());
}

TEST_F(HudTest, CardsLeaveThePauseButtonAndTheScoreUncoveredAndPausingInReach) {
  FirstLevel().config->portrait = FirstLevel().config->portraitUpsideDown = false;
  // Created at the first screenshot and then reused for both languages, so a run without
  // screenshots never builds it.
  std::optional<OffscreenScreen> screen;
  for (const auto language : {catalog::Language::English, catalog::Language::Arabic}) {
    catalog::LocalizationManager::ChangeLanguage(language);
    Play();
    for (const auto size : {input::GuidelineCardSize::FullScreen, input::GuidelineCardSize::TopRightPopup}) {
      Cards().ShowInstruction(input::GuidelineType::MoveForward, -1, false, false,
                              input::GuidelineAppearanceMode::CenterPopup, size);
      RunFor(0.7);
      EXPECT_FALSE(Cards().panel->ScreenRect().Overlaps(RectOf(*Settings().PresentButton).ScreenRect()));
      // A corner card takes the pause button's side, which mirrors with the language; the score has the other.
      if (size != input::GuidelineCardSize::FullScreen) {
        EXPECT_FALSE(Cards().panel->ScreenRect().Overlaps(RectOf(*Hud().scoreLabel).ScreenRect()));
      }
      if (!test::ScreenshotFolder()) continue;
      if (!screen) screen.emplace();
      test::KeepScreenshot(screen->Capture(), fmt::format("card-{}-{}", EnumName(size),
                                                          catalog::LocalizationManager::GetApplicationLanguageCode()));
    }
    // The corner card is still up here, so this also proves that a card does not swallow the tap
    // on the pause button.
    TapNamed("Pause");
    EXPECT_TRUE(Session().IsPaused());
    Session().ExitLevel(LevelFinishStatus::Cancelled);
    Settle();
  }
}

TEST_F(HudTest, ALineWaitsForItsDelayYieldsToItsBlockerAndNeverCutsOffAnother) {
  Play();
  const auto& voice = *catalog::AudioLocalizationManager::Instance()->sourceVO;
  Bus::AddEvent<player::OxygenTankDropEvent>();
  // Raised in the same frame as the drop, this event cancels the waiting line, so two seconds pass
  // in silence.
  Bus::AddEvent<player::IgnoreOxygenTankDropEvent>();
  RunFor(2);
  EXPECT_FALSE(voice.IsPlaying());

  Bus::AddEvent<player::OxygenTankDropEvent>();
  // The line waits about a second: silent at 0.9 s, playing at 1.2 s.
  RunFor(0.9);
  EXPECT_FALSE(voice.IsPlaying());
  RunFor(0.3);
  ASSERT_TRUE(voice.IsPlaying());
  const AudioClipPtr first = voice.clip;
  // A second line is asked for while the first is playing. Once the first has ended there is
  // silence and the clip is unchanged, so the second was dropped, not queued.
  Bus::AddEvent<player::PlayerLowOxygenEvent>();
  RunFor(first->Length() + 0.5);
  EXPECT_TRUE(!voice.IsPlaying() && voice.clip == first);
}

TEST_F(HudTest, ALineThatFailsToLoadHoldsNoOtherBack) {
  Play();
  auto& sounds = *Scene::Find<SoundEventsFeedback>();
  const auto missing = player::AvailableEvent::PlayerStartShakingEvent;
  // The table is indexed by the event's enum value. The broken path goes in before
  // SetEventsForLevel and Play make use of the entry.
  sounds.configuration.soundQues[static_cast<int>(missing)].clipPaths = {"no/such_line"};
  sounds.SetEventsForLevel({missing});
  sounds.Play(missing);
  RunFor(0.3);
  ASSERT_FALSE(catalog::AudioLocalizationManager::Instance()->IsPlayingVO());
  // The failed line must not leave the player of voice lines marked as busy, or this one would be
  // held back.
  sounds.Play(player::AvailableEvent::LowOxygenEvent);
  RunFor(0.3);
  EXPECT_TRUE(catalog::AudioLocalizationManager::Instance()->IsPlayingVO());
}

TEST_F(HudTest, AFocusLevelOpensWithASpokenLine) {
  Play({.parameterOverrides = app::LevelParameters{{"key-mgsetting-focus-level-config", R"({"metricId":"quality"})"}}});
  EXPECT_TRUE(RunUntil([] { return catalog::AudioLocalizationManager::Instance()->IsPlayingVO(); }, 2));
}

TEST_F(HudTest, ShakingBorrowsTheMusicAndGivesItBack) {
  // Must be set before Play, which builds the world with it. All three loops use the same clip, so
  // the loop index is what tells them apart.
  addWorld = [](SceneObject& root) {
    auto& music = root.Add<world::BackgroundMusicPlayer>();
    for (auto* source : {&music.loop1, &music.loop2, &music.edge}) *source = root.Add<AudioSource>();
    music.loopClipAssets.assign(3, {catalog::AudioLocalizationManager::GetSfxPath("game/wind_loop")});
  };
  Play();
  auto& music = *Scene::Find<world::BackgroundMusicPlayer>();
  music.PlayLoop(2);
  Hud().shakeIndicator->Show(true);
  // The second call must not remember the shaking loop, 1, as the one to return to. Otherwise the
  // music would stay on 1 instead of going back to 2.
  Hud().shakeIndicator->Show(true);
  EXPECT_EQ(music.GetCurrentLoopIndex(), 1);
  Step();  // The player is not shaking.
  EXPECT_EQ(music.GetCurrentLoopIndex(), 2);
}

TEST_F(HudTest, TheFrameRateAndTheTuningSlidersShowOnlyWhenAskedFor) {
  Play();
  EXPECT_FALSE(Scene::Find<FPSLabel>());
  EXPECT_FALSE(Scene::FindObject("Tuning"));
  Session().ExitLevel(LevelFinishStatus::Cancelled);
  Settle();

  // Both the preference and the developer state are set before Play, since the label and the
  // sliders are expected in the level it starts.
  app::AppPreferences::SetBool(app::AppPreferences::KeyDebugFPS, true);
  BecomeDeveloper();
  Play();
  RunFor(1);
  ASSERT_TRUE(Scene::Find<FPSLabel>());
  EXPECT_THAT(Scene::Find<FPSLabel>()->FpsText(), testing::StartsWith("FPS: 60 "));
  // On a line of its own, clear of the score.
  const FPSLabel& fps = *Scene::Find<FPSLabel>();
  EXPECT_TRUE(Shows(fps.FpsText()));
  EXPECT_FALSE(RectOf(*fps.label).ScreenRect().Overlaps(RectOf(*Hud().scoreLabel).ScreenRect()));

  TapNamed("Tuning");
  // A reference to the live player's settings, not a copy, so the checks below see what the
  // sliders write.
  const auto& climbing = Player().playerGroundBehaviour.climbController;
  const auto slider = [](const char* name) -> Slider& { return Scene::FindObject(name)->Get<Slider>(); };
  EXPECT_FLOAT_EQ(slider("tuning_climb_speed").Value(), climbing.climbSpeed);
  slider("tuning_climb_speed").SetValue(7.5f);
  slider("tuning_climb_time").SetValue(20);
  EXPECT_TRUE(Shows("7.5") && Shows("20.0"));
  EXPECT_EQ(climbing.climbSpeed, 7.5f);
  // The slider gives the seconds a full stamina bar lasts, so consumption is the maximum divided
  // by it: a maximum of 100 over 20 s would be 5 per second.
  EXPECT_FLOAT_EQ(climbing.staminaConsumption * 20, Player().staminaController->GetMaxValue());
  // Zero seconds means no consumption, which avoids a division by zero.
  slider("tuning_climb_time").SetValue(0);
  EXPECT_EQ(climbing.staminaConsumption, 0);

  Win(10);
  Step(3);
  EXPECT_FALSE(Scene::FindObject("Tuning") || Shows("7.5"));
}

TEST_F(HudTest, EverySoundOfTheEventTableExists) {
  const EventsSoundConfiguration table = content::EventSounds();
  // Entries are looked up by event value, as the failed-line test does, so a lost row would shift
  // the ones after it.
  ASSERT_EQ(table.soundQues.size(), 37u);
  for (const SoundQueForEvent& sound : table.soundQues) {
    for (const std::string& key : sound.clipPaths) {
      // Spoken lines are checked as catalog keys with the vo_ prefix, since their text and audio
      // depend on the language. Other sounds are looked up directly by path.
      if (sound.localize) {
        EXPECT_TRUE(catalog::LocalizationManager::ContainsKey("vo_" + key)) << key;
      } else {
        EXPECT_TRUE(content::Sfx(key));
      }
    }
  }
}

}  // namespace
}  // namespace orvessa::level
