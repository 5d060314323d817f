/*
 * Takes a user through sign-up, logout, sign-in, password reset and deletion, and checks what
 * reaches the server, the listeners and the analytics. Tests act on Users() or change the server
 * directly, then let frames run so that the change crosses over. A fresh start after a logout
 * creates a new user, so "u2" marks a device that has lost its first account until someone signs
 * in again.
 */
#include "app/analytics/analytics_manager.h"
#include "app/device/device_api.h"
#include "app/ports.h"
#include "app/users/guest_play.h"
#include "catalog/localization/localization_manager.h"
#include "platform/ui/controls/button.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

using testing::ElementsAre;

// A source of the playing state that tests steer by hand. The flag and the notification are
// independent: setting playing tells no listener, and notifying does not change the flag.
struct Patients : Component, PlayedPatientSource {
  bool playing = false;
  Notification<bool> changed;

  bool IsPlayingAsPatient() const override { return playing; }
  Subscription WatchPlayingAsPatient(std::function<void(bool)> listener) override {
    // Reports the current state at once, so a new listener need not wait for a change. It has to
    // come before the move below, which empties the listener.
    listener(playing);
    return changed.Add(std::move(listener));
  }
};

class UserManagerTest : public test::AppTest {
 protected:
  /// Each user that the listeners hear of, as "id/role", or "none".
  void Listen() {
    // The subscription is kept in a member, so it lasts as long as the test. The current user is
    // reported on subscribing, which gives the first entry in heard.
    listening = Users().OnUserChanged(
        [this](const UserData* user) { heard.push_back(user ? user->id + "/" + user->accessRole : "none"); });
  }
  bool SignIn(std::string password) {
    bool succeeded = false;
    // The wait also ends when sign-in fails, so the outcome is taken from the callback.
    Await(Users().SignInWithEmailAndPassword("ann@example.org", password, [&](bool ok) { succeeded = ok; }));
    return succeeded;
  }

  std::vector<std::string> heard;
  Subscription listening;
};

TEST_F(UserManagerTest, ASaveFromAStaleOfflineCopyTouchesOnlyTheAppsOwnFields) {
  // Going offline before the server's copy changes leaves the app with an outdated one, in which
  // the role is still "User".
  SetOffline(true);
  server->Merge("UserData/u1",
                {{"accessRole", "Therapist"}, {"status", "Inactive"}, {"RecoveryKey", cloud::Map{{"salt", "AA=="}}}});
  RestartApp();
  EXPECT_EQ(Users().CurrentUser()->accessRole, "User");
  Users().SetMessagingToken("token");
  catalog::LocalizationManager::ChangeLanguage(catalog::Language::Arabic);

  SetOffline(false);
  // The inactive status exists on the server alone, so seeing it proves that the live document has
  // arrived.
  ASSERT_TRUE(RunUntil([] { return Users().CurrentUser()->IsInactive(); }));
  Settle();
  // Saving the whole outdated user would have put the role back to "User". The fields the app did
  // set have to arrive all the same.
  EXPECT_EQ(server.Field("UserData/u1", "accessRole"), "Therapist");
  EXPECT_EQ(server.Field("UserData/u1", "RecoveryKey.salt"), "AA==");
  EXPECT_EQ(server.Field("UserData/u1", "messagingToken"), "token");
  EXPECT_EQ(server.Field("UserData/u1", "appLanguage"), "ar");
  EXPECT_EQ(server.Field("UserData/u1", "appVersion"), DeviceApi::GetBuildVersion());
}

TEST_F(UserManagerTest, OnlyUsersFromBeforeTheCurrentTermsSeeThemAgain) {
  // 1.16 already has the current terms and 1.15.2 does not. The second string also shows that a
  // leading V and a build number in brackets do not disturb the comparison.
  for (const auto& [version, seesTerms] : {std::pair{"1.16", false}, {"V1.15.2 (245)", true}}) {
    // Cleared for each round, so that the flag can be true afterwards only if this restart set it.
    AppPreferences::SetBool(AppPreferences::KeyNeedToShowWelcomeTermsScreen, false);
    SetUserFields({{"appVersion", version}});
    RestartApp();
    EXPECT_EQ(AppPreferences::GetBool(AppPreferences::KeyNeedToShowWelcomeTermsScreen, false), seesTerms) << version;
    // Events pile up over the restarts, so the last one belongs to this round.
    EXPECT_EQ(Events("user_migration").back().at("userVersion"), version);
  }
}

TEST_F(UserManagerTest, ListenersHearEachChangeButNoneWhilePlayingAsAPatient) {
  Listen();
  SetUserFields({{"accessRole", "Therapist"}});
  AddManager<Patients>().playing = true;
  // The role does change, as IsDeveloper shows below; only the listeners are not told while a
  // patient is being played.
  BecomeDeveloper();
  EXPECT_THAT(heard, ElementsAre("u1/User", "u1/Therapist"));
  EXPECT_TRUE(UserManager::IsDeveloper());

  // An unknown type is logged as an error, and the user then counts as a patient.
  SetUserFields({{"userType", "Wizard"}});
  EXPECT_EQ(log.TakeErrors("Wizard"), 1);
  EXPECT_TRUE(Users().CurrentUser()->IsPatient());
}

TEST_F(UserManagerTest, ARefusedUpdateFailsItsTask) {
  // Starting the app may already have logged successful updates, so the count is compared rather
  // than expected to be zero.
  const int successes = log.Count("Updated user at ref");
  EXPECT_THROW(Await(Users().UpdateUserProperties({{"accessRole", "Developer"}})), cloud::Error);
  EXPECT_EQ(log.TakeErrors("Could not save user ^^"), 1);
  EXPECT_EQ(log.Count("Updated user at ref"), successes);
  EXPECT_FALSE(UserManager::IsDeveloper());
}

TEST_F(UserManagerTest, AfterAPasswordResetElsewhereWritesWaitForTheAccountAndARestartDropsItsUser) {
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Secret-123"));
  Await(Users().SendPasswordResetEmail("ann@example.org"));
  // Setting a new password through the link ends the session on this device.
  server->FollowLink(server.Mails().at(0).link, "Another-456");
  Settle();
  ASSERT_FALSE(FirebaseManager::User());
  // The path is fixed while u1 is still the current user. The task is not awaited here, because it
  // can finish only after that account signs in again.
  const Task<> write = UserManager::UserDataSubDocument("LevelResultLogs/r")->Set({{"score", 7}});
  Settle();

  StartApp();
  EXPECT_EQ(Users().CurrentUser()->id, "u2");
  // Back as u1, the held write goes through and lands under u1, although u2 was current in
  // between.
  EXPECT_TRUE(SignIn("Another-456"));
  Await(write);
  EXPECT_EQ(server.Field("UserData/u1/LevelResultLogs/r", "score"), 7);
}

TEST_F(UserManagerTest, SignUpKeepsTheIdAndASignInBringsTheUserBackAfterLogout) {
  Await(Users().UpdateMail("ann@example.org"));
  Await(Users().SendEmailVerification());
  // An address alone, even with its verification mail sent, does not complete the sign-up;
  // converting the user with a password does.
  EXPECT_FALSE(Users().IsSingUpCompleted());
  server->FollowLink(server.Mails().at(0).link);
  Await(Users().ReloadUserData());
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Secret-123"));
  EXPECT_TRUE(Users().IsSingUpCompleted());
  EXPECT_EQ(Users().AuthEmail(), "ann@example.org");

  Listen();
  // Changed on the server just before the logout. The listeners must end on "none" and not hear
  // this late version of the user.
  server->Merge("UserData/u1", {{"refId", "late"}});
  Await(Users().Logout());
  Settle();
  EXPECT_THAT(heard, ElementsAre("u1/User", "none"));
  // Without a user both references are empty, so callers have to test them before use.
  EXPECT_FALSE(Users().UserStorageRef());
  EXPECT_FALSE(UserManager::UserDataSubCollection("Alerts"));

  StartApp();
  EXPECT_EQ(Users().CurrentUser()->id, "u2");
  EXPECT_FALSE(SignIn("wrong"));
  EXPECT_EQ(log.TakeErrors("SignInWithEmailAndPassword: task failed"), 1);
  EXPECT_TRUE(SignIn("Secret-123"));
  EXPECT_EQ(Users().UserStorageRef()->Path(), "user_data/u1");
  // Neither the failed nor the successful attempt may leave the password in the log.
  EXPECT_FALSE(log.Has("Secret-123"));

  Await(Users().DeleteUser());
  // Deletion leaves a request document on the server, stamped with its time.
  EXPECT_FALSE(server.Field("RequestUserDeletion/u1", "createdAt").IsNull());
}

TEST_F(UserManagerTest, AnAccountWithoutADocumentBecomesAUserWhenTheDocumentArrives) {
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Secret-123"));
  Await(Users().Logout());
  // The account outlives its document, so the sign-in below succeeds but yields no logged-in user
  // yet.
  server->Delete("UserData/u1");
  StartApp();
  EXPECT_TRUE(SignIn("Secret-123"));
  EXPECT_TRUE(Users().RequiresUserCreation() && !Users().IsLoggedIn());

  SetUserFields({{"accessRole", "User"}});
  ASSERT_TRUE(Users().IsLoggedIn());
  Application::SetPaused(true);
  Application::SetPaused(false);
  // Read before Settle() runs further frames, since the stored time must match exactly.
  const DateTime resumed = Time::UtcNow();
  Settle();
  EXPECT_EQ(server.Field("UserData/u1", "lastAppOpen"), resumed);
}

TEST_F(UserManagerTest, AGuestSessionHidesItsObjectsAndIsNotOfferedWhilePlayingAsAPatient) {
  Patients& patients = AddManager<Patients>();
  SceneObject& hidden = AddManager<DisableOnGuestPlay>().Object();
  SceneObject& offer =
      Instantiate([](SceneObject& root) { root.Add<PlayAsGuestUIController>().playButton = root.Add<Button>(); });
  std::vector<bool> sessions;
  const Subscription watching = Users().OnPlayingAsGuestChanged([&](bool isGuest) { sessions.push_back(isGuest); });

  offer.Get<Button>().onClick.Notify();
  // The second click is tracked as an event again but starts no second session: listeners hear the
  // initial false and a single true.
  offer.Get<Button>().onClick.Notify();
  // Switching the object on during a guest session is undone at once.
  hidden.SetActive(true);
  EXPECT_FALSE(hidden.IsActive());
  EXPECT_THAT(sessions, ElementsAre(false, true));
  EXPECT_EQ(Events("start-guest-session").size(), 2u);

  Users().PlayAsGuest(false);
  EXPECT_TRUE(hidden.IsActive() && offer.IsActive());
  // Sent while the guest session is over, so it is the played patient alone that hides the offer.
  patients.changed.Notify(true);
  EXPECT_FALSE(offer.IsActive());
}

TEST_F(UserManagerTest, AnalyticsStartsOnceTheUserManagerExistsAndTagsTheUser) {
  // The fixture's own start has logged events already; the comparison below covers those after
  // this point.
  const size_t before = EventNames().size();
  AppPreferences::SetDeveloperPhone(true);
  RestartProcess();
  // No user manager exists yet, so this event is dropped and is absent from the names below.
  AnalyticsManager::TrackEvent("too-early");
  Await(FirebaseManager::Setup());
  Await(UserManager::Setup());
  // The tracked name is the part after the last dot.
  AnalyticsManager::TrackScreenOpenEvent("App.Screens.SettingsScreenController");
  // An empty id still marks the user as playing as a patient.
  AnalyticsManager::PlayAsPatient("");

  const std::vector<std::string> names = EventNames();
  EXPECT_THAT(std::vector(names.begin() + before, names.end()), ElementsAre("app_started", "open_screen"));
  EXPECT_TRUE(log.Has("TrackEvent open_screen screenName:SettingsScreenController"));
  EXPECT_EQ(cloud::Analytics::Instance().UserProperties(),
            (cloud::Map{{"role", "Developer"},
                        {"as_patient", true},
                        {"patient_id", ""},
                        {"builder_number", std::to_string(DeviceApi::GetBuildNumber())}}));
}

}  // namespace
}  // namespace orvessa::app
