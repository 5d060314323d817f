/*
 * Follows app preferences between the device settings and a document per user in the cloud. Tests
 * write through Prefs, let frames pass so that writes and remote changes travel, then compare what
 * Prefs returns with what the server holds. Restarts, a wiped device and a change of user show
 * which of the two copies a value came from.
 */
#include "platform/device/device_settings.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

using Prefs = AppPreferences;

class PreferencesTest : public test::AppTest {
 protected:
  // The start is left to each test, so that some can store values before the app first runs.
  PreferencesTest() : AppTest(Start::Later) {}
  // Reads the server's side rather than the app's view of it. A dotted key walks into nested maps.
  cloud::Value Stored(std::string_view key, const std::string& user = "u1") const {
    return server.Field("UserData/" + user + "/Control/AppPreferences", key);
  }
};

TEST_F(PreferencesTest, SyncedValuesAreNestedInTheCloudAndComeBackOnAnEmptyDevice) {
  StartApp();
  Prefs::SetString("games.g.speed", "1.5");
  Prefs::SetInt("count", 7);
  Prefs::SetFloat("share", 0.1f);
  Prefs::SetObject("list", std::vector{1, 2});
  Prefs::SetBool("mine", true, false);
  // The value has to be readable in the frame of the write and stay so while later frames carry it
  // to the server.
  for (int frame = 0; frame < 10; ++frame, Step()) EXPECT_EQ(Prefs::TryGetRemoteString("games.g.speed"), "1.5");
  EXPECT_EQ(cloud::ToJson(Stored("games")), R"({"g":{"speed":"1.5"}})");
  // "count" already holds the number 7, so it cannot also be the parent of a nested key.
  EXPECT_THROW(Prefs::SetInt("count.inner", 1), cloud::ConversionError);

  // With the device emptied, whatever returns after the restart came from the cloud. A getter's
  // last argument of true skips the cloud, hence 0, and "mine" was written with syncing off, so it
  // is gone.
  DeviceSettings::DeleteAll();
  RestartApp();
  EXPECT_EQ(Prefs::GetInt("count", 0), 7);
  EXPECT_EQ(Prefs::GetInt("count", 0, true), 0);
  EXPECT_EQ(Prefs::GetFloat("share", 0), 0.1f);
  EXPECT_EQ(Prefs::GetObject("list", std::vector<int>()), (std::vector{1, 2}));
  EXPECT_FALSE(Prefs::Has("mine"));

  Prefs::Delete("games.g.speed");
  EXPECT_FALSE(Prefs::Has("games.g.speed"));
  Settle();
  EXPECT_TRUE(Stored("games.g.speed").IsNull());
}

TEST_F(PreferencesTest, AnotherDevicesChangeWinsUnlessItHasTheWrongType) {
  StartApp();
  Prefs::SetBool("flag", true);
  Prefs::SetInt("count", 3);
  Settle();
  // Plays the other device. "many" cannot become an int, so the count stays 3 and one error is
  // logged.
  server->Merge(Prefs::SettingsDocumentPath(), {{"flag", false}, {"count", "many"}});
  Settle();
  EXPECT_FALSE(Prefs::GetBool("flag", true));
  // The device's own copy still says true: the remote false wins in synced reads without replacing
  // it.
  EXPECT_TRUE(Prefs::GetBool("flag", false, true));
  EXPECT_EQ(Prefs::GetInt("count", 0), 3);
  EXPECT_EQ(log.TakeErrors("Could not cast value many"), 1);
}

TEST_F(PreferencesTest, MigrationMovesTheLanguageButLeavesAMutedAppMuted) {
  Prefs::SetString(Prefs::KeyAppLanguage, "Hebrew");
  Prefs::SetAppSoundEnabled(false);
  StartApp();
  EXPECT_EQ(Stored(Prefs::KeyAppLanguage), "Hebrew");
  EXPECT_EQ(Stored(Prefs::KeyAppSound), false);
  EXPECT_FALSE(DeviceSettings::Has(Prefs::KeyAppLanguage));
  EXPECT_FALSE(Prefs::IsAppSoundEnabled());

  RestartApp();
  EXPECT_EQ(AuditLogs("sync_player_prefs").size(), 2u);
}

TEST_F(PreferencesTest, TheCloudCopyFollowsTheUserThroughLogoutAndBack) {
  StartApp();
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Secret-123"));
  Prefs::SetString("colour", "red");
  Settle();

  Prefs::Logout();
  // Written between the two logouts, this value must reach neither account: the next user starts
  // without a colour, and the first one finds "red" again.
  Prefs::SetString("colour", "nobody's");
  Await(Users().Logout());
  StartApp();
  EXPECT_EQ(Prefs::TryGetRemoteString("colour"), std::nullopt);
  Prefs::SetString("colour", "blue");
  Settle();
  EXPECT_EQ(Stored("colour", "u2"), "blue");

  Await(Users().SignInWithEmailAndPassword("ann@example.org", "Secret-123", nullptr));
  Settle();
  EXPECT_EQ(Prefs::GetString("colour", ""), "red");
}

TEST_F(PreferencesTest, TheAppLockNeedsTheRolesFeatureOnceTheRoleIsKnown) {
  Prefs::SetBiometricAuthEnabled(true);
  // Until a role list is known, the stored preference decides alone; afterwards the list must also
  // name the feature.
  EXPECT_TRUE(Prefs::BiometricAuthEnabled());
  StartApp();
  SetRoleList("featureFlagAL", {});
  EXPECT_FALSE(Prefs::BiometricAuthEnabled());
  SetRoleList("featureFlagAL", {"BiometricAuth"});
  EXPECT_TRUE(Prefs::BiometricAuthEnabled());
}

}  // namespace
}  // namespace orvessa::app
