/*
 * Plays the five-panel story that opens from the settings and checks that voice, music, progress
 * bars and panel changes keep step. The fixture registers a short synthetic narration for each
 * panel, so that the expected times follow from one constant. OpenIntro goes through the settings
 * row and hands back the controller, and small readers expose the bar fill, the centred panel and
 * the two audio sources. Those sources are reached through static functions, so they can still be
 * checked after the intro has closed.
 */
#include "catalog/audio/audio_localization_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/synth.h"
#include "platform/ui/controls/scroll_view.h"
#include "screens/intro/gamified_app_intro_screen_controller.h"
#include "screens/intro/story_indicator_controller.h"
#include "screens/settings/settings_screen_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using test::Tap;

constexpr float kNarration = 2;  ///< Seconds of each panel's recorded narration here.
constexpr int kPanels = 5;

class GamifiedAppIntroTest : public test::ScreensTest {
 protected:
  // The clips are registered before the launch, so the app finds these two-second sounds by the
  // time a panel asks for its voice-over.
  GamifiedAppIntroTest() {
    for (const char* panel : {"call", "power", "mission", "stars", "ready"})
      AudioClips::Register(fmt::format("quarn/voiceover/gamified_intro/{}.mp3", panel),
                           [] { return Synthesize({{.length = kNarration}}); });
    LaunchToMainScreen();
  }

  static SettingsScreenController& Settings() {
    Stack().OpenSettings(false);
    RunFor(0.5);
    return *Screen<SettingsScreenController>();
  }
  /// From the settings' row, as a patient would.
  static GamifiedAppIntroScreenController& OpenIntro() {
    SettingsScreenController& settings = Settings();
    settings.Object().FindInChildren<ScrollView>()->SetNormalizedPosition({0, 0});  // Down to the row.
    RunFor(0.2);
    Tap(*settings.appGamifiedIntroBtn);
    // Searched for in the scene instead of through Screen, since the story lies over the screen
    // stack, which is hidden while it plays.
    const auto intro = Scene::Find<GamifiedAppIntroScreenController>();
    EXPECT_TRUE(intro);
    return *intro;
  }
  static AudioSource& Voice() { return *GamifiedPanelController::VoiceOverAudioSource(); }
  static AudioSource& Music() { return *GamifiedPanelController::MusicAudioSource(); }
  // Reads a bar's slider, where 0 is empty and 1 is full. Bars are children of the container in
  // panel order, so the bar number equals the panel number.
  static float Fill(const GamifiedAppIntroScreenController& intro, int bar) {
    return intro.storiesProgressContainer->Child(bar).Get<StoryIndicatorController>().fillSlider->Value();
  }
  static int Panel(const GamifiedAppIntroScreenController& intro) { return intro.pager->CenteredPanel(); }
};

TEST_F(GamifiedAppIntroTest, ARoleWithTheStoryOpensItOverTheScreensWhichComeBackWhenItIsDone) {
  SettingsScreenController& settings = Settings();
  ASSERT_TRUE(settings.appGamifiedIntroBtn->Object().IsActive()) << "a patient's role has it";
  // Each call replaces the role's list, so naming another feature takes the story away and the row
  // must vanish while the settings are open.
  SetRoleList("featureFlagAL", {"UserMissions"});
  EXPECT_FALSE(settings.appGamifiedIntroBtn->Object().IsActive());
  SetRoleList("featureFlagAL", {"GamifiedAppIntro"});

  GamifiedAppIntroScreenController& intro = OpenIntro();
  EXPECT_EQ(Events("settings-gamified-app-intro").size(), 1u);
  RunFor(0.5);
  EXPECT_FALSE(Stack().Object().IsActive()) << "the screens hide";
  EXPECT_TRUE(Shows("A call from the stars"));
  EXPECT_EQ(intro.storiesProgressContainer->ChildCount(), kPanels) << "a bar for every panel";

  // Opening the story while it is already shown must not stack a second one on top.
  Stack().OpenGamifiedAppIntro();
  EXPECT_EQ(Scene::FindAll<GamifiedAppIntroScreenController>().size(), 1u);

  Tap(*intro.doneBtn);
  RunFor(0.2);
  EXPECT_FALSE(Scene::Find<GamifiedAppIntroScreenController>());
  EXPECT_TRUE(Stack().Object().IsActive());
  EXPECT_TRUE(Screen<SettingsScreenController>()->Object().IsActive()) << "as they were";
  EXPECT_FALSE(Voice().IsPlaying());
  EXPECT_FALSE(Music().IsPlaying());

  // Opened a second time because closing stopped both sources: they must start again for the new
  // showing.
  Stack().OpenGamifiedAppIntro();
  RunFor(1.5);
  EXPECT_TRUE(Music().IsPlaying()) << "the same music again";
  EXPECT_TRUE(Voice().IsPlaying());
}

TEST_F(GamifiedAppIntroTest, EachBarFillsWithItsNarrationAndTheStoryTurnsAtItsEndUntilTheLastPanel) {
  GamifiedAppIntroScreenController& intro = OpenIntro();
  // This is 1.5 seconds after opening, about halfway through the first narration once the short
  // lead-in is taken off.
  RunFor(0.5 + kNarration / 2);
  EXPECT_EQ(Panel(intro), 0);
  EXPECT_TRUE(Voice().IsPlaying());
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_GT(Fill(intro, 0), 0.3f);
  // The bar is compared with the voice's own position and not with elapsed time. With the voice at
  // 1 second of 2, for example, the fill must be within 0.02 of 0.5.
  EXPECT_NEAR(Fill(intro, 0), Voice().Position() / kNarration, 0.02f);
  EXPECT_EQ(Fill(intro, 1), 0);

  ASSERT_TRUE(RunUntil([&] { return Panel(intro) == 1; }, kNarration));
  EXPECT_GT(Fill(intro, 0), 0.98f);
  EXPECT_EQ(Events("app-intro-panel-viewed").back().at("screenName"), 1);
  RunFor(0.5);
  EXPECT_TRUE(Shows("Your moves are its power"));

  // Four panels are left, with the narration and one spare second allowed for each: 4 * (2 + 1) =
  // 12 seconds at most.
  ASSERT_TRUE(RunUntil([&] { return Panel(intro) == kPanels - 1; }, 4 * (kNarration + 1)));
  EXPECT_TRUE(Shows("Let's fly!"));
  // Waits three narrations more, long enough for a story that wrongly turned or closed itself to
  // show it.
  RunFor(3 * kNarration);
  EXPECT_EQ(Panel(intro), kPanels - 1) << "only done ends the story";
  for (int bar = 0; bar < kPanels; ++bar) EXPECT_GT(Fill(intro, bar), 0.98f) << bar;
  // Events are sent on turning to a panel, so the first panel sends none and five panels give
  // four.
  EXPECT_EQ(Events("app-intro-panel-viewed").size(), static_cast<size_t>(kPanels - 1));

  test::TapAt(test::ScreenCenterOf(*Scene::FindObject("Fly")));
  RunFor(0.2);
  EXPECT_FALSE(Scene::Find<GamifiedAppIntroScreenController>());
}

TEST_F(GamifiedAppIntroTest, AShortTapTurnsThePanelWhileAHeldFingerOnlyPausesTheStory) {
  GamifiedAppIntroScreenController& intro = OpenIntro();
  RunFor(0.5 + 0.4 + 0.5);
  ASSERT_TRUE(Voice().IsPlaying());

  const Vector2 next = test::ScreenCenterOf(intro.nextPanelBtn->Object());
  // Only the press is sent, so the finger stays down until the matching Up event below.
  test::SendInput(PointerEvent{PointerEvent::Kind::Down, next});
  // Taken right after the press, so that the position one second later shows whether the voice
  // stood still or played on.
  const float heard = Voice().Position();
  RunFor(1);
  EXPECT_TRUE(intro.IsPaused());
  EXPECT_FALSE(Voice().IsPlaying());
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_NEAR(Voice().Position(), heard, 0.05f);
  test::SendInput(PointerEvent{PointerEvent::Kind::Up, next});
  RunFor(0.2);
  EXPECT_EQ(Panel(intro), 0) << "a long press does not turn the panel";
  EXPECT_TRUE(Voice().IsPlaying());
  EXPECT_TRUE(Music().IsPlaying());

  Tap(*intro.nextPanelBtn);
  EXPECT_EQ(Panel(intro), 1);
  // The narration was cut short, so the bar cannot have filled by following the voice. It has to
  // be set to exactly 1.
  EXPECT_EQ(Fill(intro, 0), 1) << "a panel tapped past is full";
  RunFor(0.3 + kNarration / 2);
  EXPECT_GT(Fill(intro, 1), 0.2f);

  Tap(*intro.prevPanelBtn);
  EXPECT_EQ(Panel(intro), 0);
  EXPECT_EQ(Fill(intro, 1), 0) << "the bar after the one shown empties";
  RunFor(0.5 + kNarration / 2);
  // Remembered before going back from panel 0, which has no panel before it. Half a second later
  // the position can be lower than this only if the narration began anew.
  const float again = Voice().Position();
  Tap(*intro.prevPanelBtn);
  RunFor(0.5);
  EXPECT_EQ(Panel(intro), 0);
  EXPECT_LT(Voice().Position(), again) << "back from the first panel tells it again";
}

}  // namespace
}  // namespace orvessa::screens
