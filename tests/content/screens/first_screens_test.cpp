/*
 * Drives the app from launch through what stands before the main screen: the two legal texts,
 * sign-up, the intro pages, and the maintenance and upgrade gates. A typical case launches,
 * accepts the terms and then the privacy policy through the shared helpers, and checks which
 * screen is present, which words show and which events were sent. Backend data is changed through
 * the test's server object, while role lists and the offline switch come from the fixture. What
 * was accepted must outlive RestartProcess, after which Launch has to run again before a screen
 * can be looked up.
 */
#include "app/cloud/connection_manager.h"
#include "app/cloud/firebase_manager.h"
#include "level/results/level_result_log.h"
#include "platform/scene/assets.h"
#include "screens/account/sign_up_screen_controller.h"
#include "screens/catalog/main_screen_controller.h"
#include "screens/gates/maintenance_mode_screen_controller.h"
#include "screens/gates/version_upgrade_screen_controller.h"
#include "screens/intro/app_intro_screen_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using test::Tap;
using ::testing::ElementsAre;

class FirstScreensTest : public test::ScreensTest {
 protected:
  // Sets the scrollbar directly instead of dragging. Value 0 is the end of the text, so 0.1 stops
  // just short of it.
  static void ScrollTo(AgreementScreen& screen, float position) {
    screen.infoScrollbar->SetValue(position);
    Step(2);
  }
  // The screen dictates this order: the toggle takes a tap only once the text has been at its end,
  // and the continue button works only while the toggle is on. The last second lets the next
  // screen take over before the caller looks it up.
  static void Accept(AgreementScreen& screen) {
    ScrollTo(screen, 0);
    Tap(*screen.termsAndPrivacyPolicyToggle);
    Tap(*screen.continueBtn);
    RunFor(1);
  }
  // The second lookup must stay after the first Accept. Privacy follows the terms, and each lookup
  // is dereferenced at once, so its screen has to be there already.
  static void AcceptBoth() {
    Accept(*Screen<WelcomeScreenTermsController>());
    Accept(*Screen<WelcomeScreenPrivacyController>());
  }
  static bool RequiresConnection() { return app::ConnectionManager::Instance()->requireConnection; }
};

TEST_F(FirstScreensTest, AFirstStartPassesBothTextsAndALaterOneNone) {
  Launch();
  EXPECT_FALSE(RequiresConnection());
  AcceptBoth();
  EXPECT_FALSE(Screen<WelcomeScreenPrivacyController>());
  Tap(*Screen<SignUpScreenController>()->skipBtn);
  Settle();
  EXPECT_TRUE(Screen<MainScreenController>());
  // The same flag was false at the start: a connection becomes a requirement only on the way to
  // the main screen.
  EXPECT_TRUE(RequiresConnection());

  std::vector<std::string> events = EventNames();
  std::erase_if(events, [](const std::string& name) { return Contains(name, "_"); });  // System and screen events.
  EXPECT_THAT(events, ElementsAre("terms-scrolled", "terms-approved", "terms-continue", "privacy-policy-scrolled",
                                  "privacy-policy-approved", "privacy-policy-continue", "signup-skip"));
  for (const char* key : {"key-need-to-show-welcome-terms-screen", "key-need-to-show-welcome-privacy-screen"})
    EXPECT_EQ(server.Field("UserData/u1/Control/AppPreferences", key), cloud::Value(false));

  RestartProcess();
  Launch();
  EXPECT_TRUE(Screen<MainScreenController>());
  // Asking for the base class covers the terms and the privacy screen in one check.
  EXPECT_FALSE(Screen<AgreementScreen>());
}

TEST_F(FirstScreensTest, APlayThatTheBackendRefusesAsTheAppStartsIsToldOverTheFirstScreen) {
  Launch();
  AcceptBoth();
  Tap(*Screen<SignUpScreenController>()->skipBtn);
  Settle();
  // A result left waiting by the last run, which the backend refuses as soon as the next one reaches it.
  SetOffline(true);
  // The path belongs to someone-else, while this run's own data lies under u1. Being offline keeps
  // the write unanswered until the process restarts.
  app::FirebaseManager::Firestore().Document("UserData/someone-else/LevelResultLogs/r1").Set(level::LevelResultLog{});
  Settle();
  RestartProcess();
  SetOffline(false);
  Launch();
  EXPECT_TRUE(Screen<MainScreenController>());
  EXPECT_TRUE(Shows("This play was not saved"));
  EXPECT_EQ(log.Count("refused a change from an earlier run"), 1);
}

TEST_F(FirstScreensTest, TheTermsCannotBeAcceptedUnread) {
  Launch();
  AgreementScreen& terms = *Screen<WelcomeScreenTermsController>();
  Toggle& accept = *terms.termsAndPrivacyPolicyToggle;
  ScrollTo(terms, 0.1f);
  Tap(accept);
  EXPECT_FALSE(terms.continueBtn->IsInteractable());

  // The end is reached twice, yet one scrolled event is expected below, so only the first arrival
  // is reported. The walk stops at 1, which shows that the toggle stays open after scrolling back
  // up.
  for (float position : {0.0f, 1.0f, 0.0f, 1.0f}) ScrollTo(terms, position);
  Tap(accept);
  EXPECT_TRUE(terms.continueBtn->IsInteractable());
  Tap(accept);
  EXPECT_FALSE(terms.continueBtn->IsInteractable());
  EXPECT_EQ(Events("terms-scrolled").size(), 1);
  // Three taps give two events: the tap at 0.1 had no effect, while switching on and switching off
  // both count.
  EXPECT_EQ(Events("terms-approved").size(), 2);
}

TEST_F(FirstScreensTest, TheHintThatAsksToScrollTakesTheTextToItsEnd) {
  Launch();
  AgreementScreen& terms = *Screen<WelcomeScreenTermsController>();
  Tap(*terms.scrollHint->FindInChildren<Button>());
  Step(2);
  EXPECT_EQ(terms.infoScrollbar->Value(), 0);
  EXPECT_TRUE(terms.termsAndPrivacyPolicyToggle->IsInteractable());
  EXPECT_FALSE(terms.scrollHint->IsActiveSelf());
}

TEST_F(FirstScreensTest, TheHintThatAsksToScrollCoversNoLineOfTheText) {
  Launch();
  AgreementScreen& terms = *Screen<WelcomeScreenTermsController>();
  Step(2);
  const Rect hint = RectOf(*terms.scrollHint->FindInChildren<Button>()).ScreenRect();
  const Rect text = RectOf(*terms.termsAndPolicyInfo->Object().FindInParents<ScrollView>()).ScreenRect();
  // A hint without width would overlap nothing, and the check after this would pass without
  // proving anything.
  ASSERT_GT(hint.width, 0);
  EXPECT_FALSE(hint.Overlaps(text));
}

TEST_F(FirstScreensTest, ATextThatFitsTheScreenNeedsNoScrolling) {
  // Set before the launch, so the first layout already uses the tall screen. With nothing to
  // scroll, a toggle that waited for scrolling would lock the user out.
  Device::SetScreenSize({540, 4000});
  Launch();
  EXPECT_TRUE(Screen<AgreementScreen>()->termsAndPrivacyPolicyToggle->IsInteractable());
}

TEST_F(FirstScreensTest, ATherapistGetsOwnTextsAndIntroPages) {
  Launch();
  BecomeTherapist();
  SetRoleList("featureFlagAL", {"AppIntro"});
  SetRoleList("featureFlagDL", {"Login"});
  // The first launch came before the role change, so the opening sequence is run again to pick the
  // texts and pages for a therapist.
  AppScreensManager::OpenLoaderScene();
  RunFor(2);
  EXPECT_TRUE(Shows("Your judgement comes first"));
  AcceptBoth();

  AppIntroScreenController& intro = *Screen<AppIntroScreenController>();
  EXPECT_EQ(intro.pagesView->Panels().size(), 3);
  // A jump from page 0 straight to page 2 counts as one viewed page, hence the single event
  // expected below.
  intro.pagesView->GoToPanel(2);
  RunFor(0.4);
  EXPECT_FALSE(Shows("Fit every patient"));
  RunFor(3);
  EXPECT_TRUE(Shows("Fit every patient"));
  EXPECT_EQ(Events("app-intro-panel-viewed").size(), 1);

  Tap(*intro.nextBtn);
  EXPECT_TRUE(Screen<MainScreenController>());
  EXPECT_FALSE(AppIntroScreenController::NeedToShowAppIntroScreen());
}

TEST_F(FirstScreensTest, MaintenanceComesBeforeTheUpgradeWhichOffersTheStoreOnlyWithALink) {
  // Both gates apply at once here, which is what makes their order visible. The link is a single
  // space, and that must count as no link.
  server->Merge("AppData/Android", {{"maintenanceMode", true}, {"minAppVersion", "99.0"}, {"upgradeLink", " "}});
  Launch();
  EXPECT_TRUE(Screen<MaintenanceModeScreenController>());
  EXPECT_FALSE(Screen<VersionUpgradeScreenController>());

  server->Merge("AppData/Android", {{"maintenanceMode", false}});
  RunFor(2);
  EXPECT_FALSE(Screen<AgreementScreen>());
  EXPECT_TRUE(Shows("Time to update"));
  EXPECT_FALSE(Shows("Update now"));

  server->Merge("AppData/Android", {{"upgradeLink", "https://example.com/app"}});
  // The upgrade screen is already open when the link arrives, so it has to pick up the change
  // without another launch.
  Settle();
  std::string opened;
  Device::SetUrlOpener([&](const std::string& url) { opened = url; });
  Tap(*Screen<VersionUpgradeScreenController>()->upgradeBtn);
  EXPECT_EQ(opened, "https://example.com/app");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(FirstScreensTest, EveryLegalTextHasTheSameParagraphsInEachLanguage) {
  for (std::string name : {"terms_patients", "terms_therapists", "privacy_patients", "privacy_therapists"}) {
    // Counts the pieces between newlines, so a translation that drops or adds a line differs from
    // the text without a suffix. A missing resource fails at value().
    const auto lines = [&](const char* suffix) {
      return Split(LoadTextResource("orvessa_app_" + name + suffix).value(), '\n').size();
    };
    EXPECT_EQ(lines("-he"), lines("")) << name;
    EXPECT_EQ(lines("-ar"), lines("")) << name;
  }
}

}  // namespace
}  // namespace orvessa::screens
