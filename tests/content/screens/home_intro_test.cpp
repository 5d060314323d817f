/*
 * Visits the 3D home from the main screen and checks when the intro flight runs and when a spoken
 * nudge is heard. The fixture launches the app, gives the user a role and waits for an active
 * mission; a test then sets the seen flag or leaves it unset before EnterHome, because entering is
 * what starts the intro or skips it. The flag is an app preference with a copy in the user's
 * Control/AppPreferences document. After RestartProcess a test has to launch, wait for the mission
 * and enter again.
 */
#include "catalog/audio/audio_localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/synth.h"
#include "screens/home/guh_app_intro_cutscene_controller.h"
#include "screens/home/guh_voice_over_controller.h"
#include "screens/home/home_guides.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using State = GamifiedUserHomeController::State;
using IntroState = GUHAppIntroCutsceneController::State;

/// A patient whose role has the 3D home, with the day's mission, on the 2D home.
class HomeIntroTest : public test::ScreensTest {
 protected:
  // The lengths are 10 + i, so 11, 12 and 13 seconds; the nudge test accepts a playing clip
  // between 10.5 and 13.5.
  HomeIntroTest() {
    // Nudges of their own lengths, so that the one heard can be told.
    for (int i = 1; i <= 3; ++i)
      AudioClips::Register(fmt::format("quarn/voiceover/guh_nudge/start_{}.mp3", i),
                           [i] { return Synthesize({{.length = 10.0f + static_cast<float>(i)}}); });
    LaunchToMainScreen();
    SetUserFields({{"accessRole", "Explorer"}});
    // EXPECT and not ASSERT, since a fatal assertion returns from its function and does not
    // compile in a constructor.
    EXPECT_TRUE(RunUntil([] { return people::UserMissionManager::Instance()->HasActiveMission(); }));
  }

  static GamifiedUserHomeController& EnterHome() {
    test::TapAt(test::ScreenCenterOf(*Scene::FindObject("EnterSpaceHome")));
    Step(3);
    const auto home = Scene::Find<GamifiedUserHomeController>();
    EXPECT_TRUE(home);
    return *home;
  }
  // Searches inactive objects too, so that a visit without a cutscene can still ask it whether it
  // is ready.
  static GUHAppIntroCutsceneController& Intro() {
    return *Scene::Find<GUHAppIntroCutsceneController>(Inactive::Include);
  }
  static bool SeenOnThisAccount() {
    return app::AppPreferences::GetBool(GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, false);
  }
  // Returns without waiting for the change to reach the app, so a caller has to run frames before
  // it relies on it.
  void ChangeMission(cloud::Map fields) {
    const std::string id = people::UserMissionManager::Instance()->ActiveMission()->missionId;
    server->Merge(UserPath() + "/UserMissions/" + id, std::move(fields));
  }
  /// The seconds of the clip that the voice-over player holds, or 0.
  static float HeardLength() {
    const auto& voice = catalog::AudioLocalizationManager::Instance()->sourceVO;
    // A clip that is held but stopped counts as 0, so a test can stop the player and then show
    // that no other clip begins.
    return voice->clip && voice->IsPlaying() ? voice->clip->Length() : 0;
  }
};

TEST_F(HomeIntroTest, TheFirstVisitFliesTheIntroOnceAndTheHomeWaitsForItsNarrationAndCameras) {
  EXPECT_FALSE(SeenOnThisAccount());
  GamifiedUserHomeController& home = EnterHome();
  GUHAppIntroCutsceneController& intro = Intro();
  EXPECT_EQ(intro.CurrentState(), IntroState::Playing);
  EXPECT_EQ(home.CurrentState(), State::Cutscene);
  EXPECT_TRUE(home.InputLocked());
  EXPECT_TRUE(SeenOnThisAccount()) << "stored as it starts";
  RunFor(0.5);
  EXPECT_FALSE(Scene::Find<GamifiedHomeGuide>()->hintPanel->IsActive()) << "no hint over the flight";
  SplineFollower& ship = *intro.shipSplineController;
  EXPECT_EQ(ship.FollowedSpline().Get(), intro.introSpline.Get());

  RunFor(5);
  EXPECT_TRUE(home.shipComponent->Flying());
  EXPECT_GT(ship.Position(), 1.0f) << "well under way, in world units";

  // The flight has run for about 5.5 s here and has to end within 6 s more. Landing is not the end
  // of the intro: the director still plays, and IsFinished comes only after it.
  ASSERT_TRUE(RunUntil([&] { return !home.shipComponent->Flying(); }, 6));
  EXPECT_EQ(ship.FollowedSpline().Get(), home.entrySpline.Get()) << "back on the home's path";
  EXPECT_FLOAT_EQ(ship.Position(), 0);
  EXPECT_TRUE(intro.director->IsPlaying());
  EXPECT_EQ(home.CurrentState(), State::Cutscene) << "the cameras are not done yet";

  ASSERT_TRUE(RunUntil([&] { return intro.IsFinished(); }, 5));
  Step(2);
  EXPECT_EQ(home.CurrentState(), State::InCockpit);
  for (const Ref<VirtualCamera>& camera : intro.vCams) EXPECT_EQ(camera->priority, 0);
  EXPECT_NEAR(home.Object().Get<GUHVoiceOverController>().DelayVoices(), GUHAppIntroCutsceneController::kVoicePause,
              0.1f)
      << "the nudge keeps quiet for a while after the intro";

  RestartProcess();
  LaunchToMainScreen();
  ASSERT_TRUE(RunUntil([] { return people::UserMissionManager::Instance()->HasActiveMission(); }));
  GamifiedUserHomeController& again = EnterHome();
  EXPECT_FALSE(Intro().IsReady());
  RunFor(1);
  EXPECT_EQ(again.CurrentState(), State::InCockpit) << "once per account";
}

TEST_F(HomeIntroTest, TheCloudsCopyOfTheViewingWinsAndWithoutOneTheDevicesOwnCounts) {
  app::AppPreferences::SetBool(GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, true, false);
  GamifiedUserHomeController& home = EnterHome();
  EXPECT_FALSE(Intro().IsReady()) << "seen on this device";
  EXPECT_EQ(home.CurrentState(), State::InCockpit);

  // Another device of the account has not seen it: the cloud says so.
  server->Merge(UserPath() + "/Control/AppPreferences", {{GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, false}});
  // The device's own flag is still true, so an intro that plays after this restart can only come
  // from the cloud's false.
  RestartProcess();
  LaunchToMainScreen();
  ASSERT_TRUE(RunUntil([] { return people::UserMissionManager::Instance()->HasActiveMission(); }));
  EnterHome();
  EXPECT_EQ(Intro().CurrentState(), IntroState::Playing);
}

TEST_F(HomeIntroTest, TheCockpitNudgesAPatientWhoHasNotBegunOnceAfterAQuietWhile) {
  app::AppPreferences::SetBool(GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, true);
  GamifiedUserHomeController& home = EnterHome();
  ASSERT_EQ(home.CurrentState(), State::InCockpit);
  const auto& nudge = home.Object().Get<GUHVoiceOverController>();
  // Silent at 5.5 s and heard at most 2 s later, which brackets the wait of 6 s that the next test
  // measures.
  RunFor(5.5);
  EXPECT_FALSE(nudge.Delivered());
  ASSERT_TRUE(RunUntil([&] { return HeardLength() > 10; }, 2));
  EXPECT_TRUE(nudge.Delivered());
  const float heard = HeardLength();
  EXPECT_GT(heard, 10.5f);
  EXPECT_LT(heard, 13.5f);

  catalog::AudioLocalizationManager::Instance()->sourceVO->Stop();
  RunFor(30);
  EXPECT_EQ(HeardLength(), 0) << "only once";
}

TEST_F(HomeIntroTest, AChangedMissionStartsTheWaitAgainAndOneThatHasBegunIsNeverNudged) {
  app::AppPreferences::SetBool(GUHAppIntroCutsceneController::HAS_SEEN_INTRO_KEY, true);
  GamifiedUserHomeController& home = EnterHome();
  const auto& nudge = home.Object().Get<GUHVoiceOverController>();
  RunFor(4);
  const people::UserMissionPtr before = home.ActiveMission();
  // A play time alone does not count as having begun: the nudge still comes. The progress of 0.34
  // further down does count.
  ChangeMission({{"playTime", 12}});
  // The limit of 1.5 s matters: 4 + 1.5 is 5.5 s after entering, before the first wait of 6 s
  // could deliver the nudge. Without a new start the nudge would come about 2 s after the change.
  ASSERT_TRUE(RunUntil([&] { return home.ActiveMission() != before; }, 1.5));
  const double changed = Time::Game();
  ASSERT_TRUE(RunUntil([&] { return nudge.Delivered(); }, 8));
  EXPECT_NEAR(Time::Game() - changed, 6, 0.1) << "6 s from the change, not from entering";

  RestartProcess();
  LaunchToMainScreen();
  ASSERT_TRUE(RunUntil([] { return people::UserMissionManager::Instance()->HasActiveMission(); }));
  // Merged before the home is entered, so the home meets a mission already begun. The 12 s that
  // follow are twice the wait.
  ChangeMission({{"progress", 0.34}});
  Settle();
  GamifiedUserHomeController& again = EnterHome();
  ASSERT_GT(again.ActiveMission()->progress, 0.3);
  RunFor(12);
  EXPECT_FALSE(again.Object().Get<GUHVoiceOverController>().Delivered());
  EXPECT_EQ(HeardLength(), 0);
}

}  // namespace
}  // namespace orvessa::screens
