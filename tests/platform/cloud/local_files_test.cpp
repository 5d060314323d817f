/*
 * Writes through the journal, crash reporter, analytics and document cache, then reads back what
 * each one kept. The journal and cache are built on paths inside the fixture's data folder. Crash
 * reports and analytics go through static calls or a shared instance, and their tests expect exact
 * counts, so each needs to start with nothing recorded.
 */
#include "platform/cloud/analytics.h"
#include "platform/cloud/crash_reporter.h"
#include "platform/cloud/reporting/journal.h"
#include "platform/cloud/sync/document_cache.h"
#include "platform/device/device_settings.h"
#include "support/scene_test.h"

namespace orvessa::cloud {
namespace {

using LocalFiles = test::SceneTest;

TEST_F(LocalFiles, AJournalKeepsItsNewestRecordsWithinItsBound) {
  const Journal journal(dataFolder.Path() / "a/journal", 100);
  // Starting at 100 gives every number three digits, so all records encode to the same length and
  // the surviving count is exact: 20 records, 180 to 199.
  for (int i = 100; i < 200; ++i) journal.Append({{"n", i}});
  const std::vector<Map> records = journal.Read();
  ASSERT_EQ(records.size(), 20u);
  EXPECT_EQ(records.front().at("n").AsInt(), 180);
  EXPECT_EQ(records.back().at("n").AsInt(), 199);
}

TEST_F(LocalFiles, CrashReportsCarryTheirContextUntilTheUserOptsOut) {
  CrashReporter::SetCustomKey("level", "climb");
  CrashReporter::Log("loading");
  CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
  CrashReporter::LogException(std::runtime_error("boom"));
  CrashReporter::ReportUncaught("worse");
  CrashReporter::SetCollectionEnabled(false);
  // The opt-out has to outlast both the wiped settings and the restart: "boom" and "worse" stay
  // readable, while "private" would make a third report.
  DeviceSettings::DeleteAll();
  RestartProcess();
  CrashReporter::ReportUncaught("private");

  const std::vector<Map> reports = CrashReporter::Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(
      ToJson(reports[0]),
      R"({"fatal":false,"keys":{"level":"climb"},"log":["loading"],"message":"boom","time":"2026-03-02T09:00:00Z"})");
  EXPECT_TRUE(reports[1].at("fatal").AsBool());
}

TEST_F(LocalFiles, AnalyticsEventsCarryTheUserPropertiesButNotTheKey) {
  Analytics& analytics = Analytics::Instance();
  analytics.LogEvent("too_early");
  analytics.Initialize("the-api-key");
  analytics.SetUserProperty("role", "User");
  analytics.LogEvent("app_started", {{"value", 1}});

  const std::vector<Map> events = analytics.Events();
  // Only "app_started" counts, as "too_early" was logged before Initialize.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(ToJson(events[0].at("user")) + ToJson(events[0].at("properties")), R"({"role":"User"}{"value":1})");
  EXPECT_FALSE(Contains(ToJson(events[0]), "the-api-key"));
}

TEST_F(LocalFiles, AFullCacheDropsWhatWasFetchedLongestAgo) {
  DocumentCache cache(dataFolder.Path() / "cache.db", {.sizeBytes = 2500});
  // Two texts of 1000 bytes fit in 2500, three do not. Remembering c/a again renews its age, so
  // c/b is the oldest when c/c arrives.
  for (const char* path : {"c/a", "c/b", "c/a", "c/c"}) {
    cache.Remember(Selection::OfDocument(path), {{path, {{"text", std::string(1000, 'x')}}}});
  }
  EXPECT_TRUE(cache.Find(Selection::OfDocument("c/a")));
  EXPECT_FALSE(cache.Find(Selection::OfDocument("c/b"))) << "unknown, which is not the same as missing";
  EXPECT_TRUE(cache.Find(Selection::OfDocument("c/c")));
}

}  // namespace
}  // namespace orvessa::cloud
