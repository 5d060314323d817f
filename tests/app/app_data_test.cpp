/*
 * Tests how the app reacts to its published data: version and maintenance gates, and downloaded
 * texts. Publish merges fields into the server's document and lets the app settle, so fields from
 * earlier calls stay in force. The text tests change the file and its announced version
 * separately, which shows which of the two triggers a download.
 */
#include "app/ports.h"
#include "catalog/localization/localization_manager.h"
#include "support/app_test.h"

namespace orvessa::app {
namespace {

namespace fs = std::filesystem;
using enum VersionCheckResult;

TEST(VersionCheckTest, OnlyTheBuildAndTheFirstTwoNumbersForceAnUpdate) {
  // Parts compare as whole numbers, so 1.9 is below 1.10, and a missing third part ranks below a
  // zero. A device build of 119 fails a minimum of 120 even though version 2.0 is ahead of 1.5.
  const struct {
    const char* device;
    std::optional<std::string> minimum;
    int minBuild;
    VersionCheckResult expected;
  } cases[] = {{"2.0", "1.5", -1, Pass},
               {"1.4.9", "1.5", -1, UpdateRequired},
               {"1.9", "1.10", -1, UpdateRequired},
               {"1.5.0", "1.5.1", -1, UpdateAvailable},
               {"1.5", "1.5.0", -1, UpdateAvailable},
               {"2.0", "1.5", 120, UpdateRequired},
               {"2.0", {}, 119, Pass},
               {"2.0", {}, 0, Pass}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompareWithMinimum(c.device, 119, c.minimum, c.minBuild), c.expected) << c.device << " " << c.minBuild;
  }
  // A minimum that is no version raises an error instead of passing or blocking.
  EXPECT_THROW(CompareWithMinimum("1.0", 1, "new", -1), FormatError);
}

struct Gates : Component, GateScreens {
  // Collects the gates in the order they open, so a gate that opens twice or too early shows up in
  // the comparison.
  std::string shown;
  void ShowMaintenanceGate() override { shown += "maintenance "; }
  void ShowVersionUpgradeGate() override { shown += "upgrade "; }
};

class AppDataTest : public test::AppTest {
 protected:
  void Publish(cloud::Map fields) {
    server->Merge("AppData/Android", std::move(fields));
    Settle();
  }
  void PublishTexts(const std::vector<AppLocalization>& files) { Publish({{"localizations", cloud::ToValue(files)}}); }
  void StoreGreeting(const std::string& text) {
    server->PutFile("localizations/v/a.csv", "key,en\ntest_hello," + text + "\n");
  }
  static std::string Greeting() { return catalog::LocalizationManager::GetLocalizedStringForKey("test_hello"); }
  static AppDataManager& Manager() { return *AppDataManager::Instance(); }
};

TEST_F(AppDataTest, GatesOpenInARunningAppAndOnlyDevelopersPassThemForAnHour) {
  const Gates& gates = AddManager<Gates>();
  Publish({{"maintenanceMode", true}, {"minAppVersion", "99.0"}});
  // The version is too low as well, but maintenance comes first and only one gate opens.
  EXPECT_EQ(gates.shown, "maintenance ");
  EXPECT_FALSE(Manager().TryBypassMaintenanceMode());
  EXPECT_TRUE(Manager().MaintenanceMode());

  BecomeDeveloper();
  EXPECT_TRUE(Manager().TryBypassMaintenanceMode());
  // Only the link changes; the new data makes the app check again, and with maintenance bypassed
  // the upgrade gate is next.
  Publish({{"upgradeLink", "market://other"}});
  EXPECT_EQ(gates.shown, "maintenance upgrade ");
  EXPECT_TRUE(Manager().UpdateRequired());
  EXPECT_EQ(Events("version_update_required").at(0).at("minRequiredVersion"), "99.0");

  EXPECT_TRUE(Manager().TryBypassVersionCheck());
  EXPECT_FALSE(Manager().UpdateRequired());
  // At this scale 3.5 seconds count as 3500, just short of the hour's 3600; another 0.2 makes 3700
  // and both bypasses have run out.
  Time::SetScale(1000);
  RunFor(3.5);
  EXPECT_EQ(Manager().CheckVersion(), Pass);
  RunFor(0.2);
  EXPECT_EQ(Manager().CheckVersion(), UpdateRequired);
  EXPECT_TRUE(Manager().MaintenanceMode());
}

TEST_F(AppDataTest, TextsAreDownloadedOncePerVersionAndDeletedWhenWithdrawn) {
  StoreGreeting("One");
  PublishTexts({{1, "/v", "a.csv"}});
  EXPECT_EQ(Greeting(), "One");

  StoreGreeting("Two");
  // The file has changed but its version has not, so the restart keeps the old text.
  RestartApp();
  EXPECT_EQ(Greeting(), "One");
  PublishTexts({{2, "/v", "a.csv"}});
  EXPECT_EQ(Greeting(), "Two");

  PublishTexts({});
  EXPECT_TRUE(fs::is_empty(dataFolder.Path() / "localization"));
}

TEST_F(AppDataTest, AFailedDownloadIsTriedAgain) {
  StoreGreeting("Old");
  PublishTexts({{1, "v", "a.csv"}});
  // The next version is announced, and so cached, while the file cannot be fetched.
  StoreGreeting("New");
  // Going offline inside the handler lets the new data arrive but makes the download that follows
  // it fail.
  const Subscription cut =
      Manager().OnAppDataChanged([this](const AppData& data) { SetOffline(data.localizations.at(0).version == 2); });
  PublishTexts({{2, "v", "a.csv"}});
  EXPECT_EQ(log.TakeErrors("Could not load localization: v 2"), 1);

  SetOffline(false);
  // Nothing is published again, so the new text proves that the restart itself repeats the
  // download.
  RestartApp();
  EXPECT_EQ(Greeting(), "New");
}

TEST_F(AppDataTest, EntriesCannotLeaveTheirFolders) {
  server->PutFile("x", "key,en\n");
  WriteFileAtomically(dataFolder.Path() / "precious", "mine");
  StoreGreeting("Safe");
  // Two file names and one folder name climb upward and are refused one by one; the valid entry
  // after them still loads.
  PublishTexts({{1, "", "../x"}, {1, "", "../precious"}, {1, "..", "x"}, {1, "v", "a.csv"}});
  EXPECT_EQ(log.TakeErrors("would leave its folder"), 3);
  EXPECT_EQ(Greeting(), "Safe");

  // Withdrawing entries deletes their files, which must not reach the file that a refused entry
  // pointed to.
  PublishTexts({});
  EXPECT_FALSE(fs::exists(dataFolder.Path() / "x"));
  EXPECT_EQ(ReadFile(dataFolder.Path() / "precious"), "mine");
}

}  // namespace
}  // namespace orvessa::app
