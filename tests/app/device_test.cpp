/*
 * Checks how loosely formed text from outside is judged: e-mail addresses, the host's version name
 * and version strings stored with users. Text that does not fit yields a fallback instead of an
 * exception, and the version tests also look for a trace in the crash reporter's log.
 */
#include "app/device/app_host.h"
#include "app/device/device_api.h"
#include "app/device/email_format_checker.h"
#include "app/users/user_migration.h"
#include "platform/cloud/crash_reporter.h"
#include "support/scene_test.h"

namespace orvessa::app {
namespace {

using DeviceTest = test::SceneTest;

TEST(EmailFormatTest, AcceptsOnlyWholeAsciiAddresses) {
  for (const char* valid : {"ab@c.de", "a.b+c_%-@x-y.z.org"})
    EXPECT_TRUE(EmailFormatChecker::IsEmailValid(valid)) << valid;
  for (const char* invalid : {"", "a@b.cd", "ab@c.d", "ab@cd", "a.b@cd", "ab@.cd", "ab@c@d.ef", "a b@c.de", "äb@c.de",
                              "ab@c.d3", "ab@c.de\n"}) {
    EXPECT_FALSE(EmailFormatChecker::IsEmailValid(invalid)) << invalid;
  }
}

TEST_F(DeviceTest, AVersionNameThatDoesNotParseIsReportedAndCountsAsZero) {
  struct OddHost : AppHost {
    std::string VersionName() const override { return "2"; }
  };
  AppHost::Install(std::make_shared<OddHost>());
  EXPECT_EQ(DeviceApi::GetVersion().ToString(), "0.0.0");
  EXPECT_GT(DeviceApi::GetBuildNumber(), 0);
  EXPECT_THAT(cloud::CrashReporter::RecentLog(), testing::ElementsAre("Could not extract app version: 2"));
}

TEST_F(DeviceTest, StoredUserVersionsAreCleaned) {
  const std::string own = DeviceApi::GetVersion().ToString();
  // The first version in the text counts, so "App V2.7V3" gives 2.7. Two to four parts are taken
  // as they are, while five parts, a bracket in front or a negative part fall back to the app's
  // own version. Empty text gives 0.0.0 instead.
  const std::pair<std::string, std::string> cases[] = {{"", "0.0.0"},         {"V1.15.2 (245)", "1.15.2"},
                                                       {"App V2.7V3", "2.7"}, {"1.2.3.4", "1.2.3.4"},
                                                       {"1.2.3.4.5", own},    {"(1.2)", own},
                                                       {"1.-2", own},         {"soon", own}};
  for (const auto& [stored, expected] : cases) EXPECT_EQ(CleanUserVersion(stored).ToString(), expected) << stored;
  EXPECT_THAT(cloud::CrashReporter::RecentLog(), testing::Contains("Unsupported User version soon"));
}

}  // namespace
}  // namespace orvessa::app
