/*
 * Covers how level results are kept and read back. The fixture tests write results through the app
 * or straight to the server, then move the clock, the connection or the app itself to see what the
 * day cache and the write queue make of them. A result and its event stream have to travel as one
 * write, and a refusal that arrives after a restart must still reach the player. The plain tests
 * cover the JSON form of result screens, its round trip and its handling of damage.
 */
#include "level/results/widget_configuration_json_converter.h"
#include "platform/cloud/sync/sync_engine.h"
#include "support/fake_dialogs.h"
#include "support/level_test.h"

namespace orvessa::level {
namespace {

using testing::SizeIs;
using testing::StartsWith;

class ResultStoreTest : public test::LevelTest {
 protected:
  // Fixed when the test is set up, so after a skip of two days "today" means a day that is over.
  const DateTime today = Time::UtcNow().StartOfDay(), tomorrow = today.AddDays(1);

  /// As another device would.
  void Put(DateTime startedAt) {
    // Goes to the server directly, so the app learns of it by reading. The counter gives a new
    // document each time, where a reused id would merge into the old one.
    const LevelResultLog result{.level = {.levelId = "first"}, .startedAt = startedAt};
    server->Merge(fmt::format("{}/LevelResultLogs/r{}", UserPath(), ++count_), cloud::ToFields(result));
  }
  size_t CountToday() {
    return Await(LevelResultLogManager::Instance()->GetLevelResultLogsForUser(today, tomorrow)).size();
  }
  // Passes the whole time in a single frame.
  static void Skip(double seconds) { Step(1, seconds); }

 private:
  int count_ = 0;
};

TEST_F(ResultStoreTest, ADayIsCachedForGoodOnlyOnceItWasReadAfterItsEnd) {
  // One of the three counts: the start of the range belongs to the day, its end does not.
  for (const DateTime time : {today.AddSeconds(-1), today, tomorrow}) Put(time);
  EXPECT_EQ(CountToday(), 1);
  Put(today.AddSeconds(5));
  // A repeated read comes from the cache at first, so the new result shows up after 31 seconds.
  EXPECT_EQ(CountToday(), 1);
  Skip(31);
  EXPECT_EQ(CountToday(), 2);

  Put(today.AddSeconds(6));
  Skip(2 * 86400);
  // The day has ended, but it was last read before its end, so the cache is not final yet. An
  // offline read answers with the old 2 and must not make it final.
  SetOffline(true);
  EXPECT_EQ(CountToday(), 2);
  SetOffline(false);
  Skip(31);
  Settle();
  EXPECT_EQ(CountToday(), 3);

  // The read that gave 3 took place after the day's end, so this late result stays unseen however
  // long one waits.
  Put(today.AddSeconds(7));
  Skip(31);
  EXPECT_EQ(CountToday(), 3);
}

TEST_F(ResultStoreTest, ReadsAStoredScreenBackOrFails) {
  StartLevel().ExitLevel(LevelFinishStatus::Success);
  const std::string id = Session().LevelResultId().value();
  Settle();
  EXPECT_THAT(Await(LevelResultLogManager::LoadResultScreenConfigurationFor(id))->WidgetConfigurations(), SizeIs(1));
  // An unknown id gives an empty answer, while a null patient throws.
  EXPECT_FALSE(Await(LevelResultLogManager::LoadResultScreenConfigurationFor("missing")));
  EXPECT_THAT(Await(LevelResultLogManager::GetCachedLevelResultLogs()), SizeIs(1));
  EXPECT_ANY_THROW(Await(LevelResultLogManager::Instance()->GetLevelResultLogsForPatient(nullptr, today, tomorrow)));
}

TEST_F(ResultStoreTest, AResultAndItsEventStreamWaitAsOneWrite) {
  // Being offline keeps the write in the queue, where it can be looked at.
  SetOffline(true);
  StartLevel().ExitLevel(LevelFinishStatus::Success);
  const std::string id = Session().LevelResultId().value();
  Settle();
  {
    // A kill between two writes would keep one without the other.
    sqlite::Database queue(cloud::SyncEngine::FolderIn(Device::DataFolder()) / "writes.db", sqlite::Durability::Full);
    // Finds the queued rows that mention the id. One row must name both documents, and a second
    // row would mean that they were split.
    auto writes = queue.Query("SELECT mutations FROM writes WHERE instr(mutations, ?)", {id});
    ASSERT_TRUE(writes.Next());
    EXPECT_THAT(writes.Text(0), testing::AllOf(testing::HasSubstr("LevelResultLogs/" + id),
                                               testing::HasSubstr("LevelEventStreams/" + id)));
    EXPECT_FALSE(writes.Next());
  }
  // The scope has closed the queue's database handle before the engine sends what is queued.
  SetOffline(false);
  Settle();
  EXPECT_TRUE(server->Get(UserPath() + "/LevelResultLogs/" + id));
  EXPECT_TRUE(server->Get(UserPath() + "/LevelEventStreams/" + id));
}

TEST_F(ResultStoreTest, AResultRefusedAfterARestartIsToldOfAsALostPlay) {
  // Written before the app was closed, and refused when it next reaches the backend: nobody waits for them by then.
  // The app may reach it before its level managers are there, while it starts.
  for (const bool refusedWhileStarting : {false, true}) {
    SCOPED_TRACE(refusedWhileStarting ? "refused while the app starts" : "refused once it runs");
    SetOffline(true);
    const cloud::Documents& documents = app::FirebaseManager::Firestore();
    // Another user's documents, so the backend refuses both. One is a result and one is not, which
    // matters for the number of notices.
    documents.Document("UserData/someone-else/LevelResultLogs/r1").Set(LevelResultLog{});
    documents.Document("UserData/someone-else/Notes/n1").Set(LevelResultLog{});
    Settle();
    RestartApp();
    // The log runs on through both passes, so the refusals are counted as a difference.
    const int refusalsBefore = log.Count("refused a change from an earlier run");
    Scene::Create("Screens").Add<test::FakeDialogHost>();
    if (refusedWhileStarting) {
      // The refusals come in here while no level manager exists. They have to wait for the one
      // made below.
      SetOffline(false);
      Settle();
    }
    Scene::Create("Levels").Add<LevelResultLogManager>();
    SetOffline(false);
    Settle();

    // One notice, for the result; the other change is only logged.
    ASSERT_THAT(Scene::FindAll<test::FakeDialog>(), SizeIs(1));
    EXPECT_EQ(test::FakeDialog::Newest()->request.title, "hud_result_not_saved_title");
    EXPECT_EQ(log.Count("refused a change from an earlier run") - refusalsBefore, 2);
    // Told once: a manager made again hears nothing more.
    Scene::Create("Levels again").Add<LevelResultLogManager>();
    Settle();
    EXPECT_THAT(Scene::FindAll<test::FakeDialog>(), SizeIs(1));
  }
}

TEST(ResultScreenJson, ANumberCardHasItsStoredForm) {
  // A share of 0.125 is 12.5 percent and is stored as the whole number 12.
  const auto log = ResultScreenConfigurationLog::From(
      ResultScreenConfiguration().AddPercentageResult("t", "s", "i", 0.125f).AddGameSetting("k", "7"));
  EXPECT_EQ(log.warning, "null");
  EXPECT_EQ(log.gameStatistics.at(0), R"({"labelKey":"k","value":"7","valueType":0,"isSetting":true})");
  // The start and the end are compared exactly, and the text between them is left open. Field
  // order and the doubled infoKey and InfoKey are part of the stored form.
  EXPECT_THAT(
      log.widgetConfigurations.at(0),
      StartsWith(R"({"Type":"RudezoreroVizivoDeri.Analytics.ResultScreen.Widgets.NumberWidget+Configuration, )"));
  EXPECT_THAT(log.widgetConfigurations.at(0),
              testing::EndsWith(R"(","Data":{"type":0,"titleKey":"t","subTitleKey":"s","infoKey":"i","intValue":12,)"
                                R"("floatValue":0,"stringValue":null,"unit":3,"maxIntValue":0,"maxFloatValue":0,)"
                                R"("notAvailable":false,"Version":0,"InfoKey":"i"}})"));
}

TEST(ResultScreenJson, EveryKindOfCardSurvivesStorage) {
  ResultScreenConfiguration shown;
  // The values are awkward on purpose: quotes, Hebrew, a line break, a negative share, a tiny
  // float and an empty list. They must come back equal, so rounding on the way would show.
  shown.AddWarning("title", "text")
      .AddGameStat("label", "settings_on", ResultScreenConfiguration::ValueType::LocalizedString)
      .AddStringResult("t", "s", "i", "a \"quoted\" שלום\n")
      .AddPercentageResultMaxAvg("t", "s", "i", 40, 90)
      .AddMultiPercentageResult("t", "s", "i", 50, {{"a", 20}, {"b", -5}}, true, "prefix", true)
      .AddSymmetryResult("t", "s", "i", "x", "y", {0.1f, 12, 30, {1, 2}}, {1e-6f, 14, 40, {}},
                         SymmetryWidgetConfiguration::Mode::Degree)
      .AddNotEnoughDataResult("t", "s", "i");

  const auto reopened = ResultScreenConfigurationLog::From(shown).ToResultScreenConfiguration();
  EXPECT_EQ(reopened.GameWarning(), shown.GameWarning());
  EXPECT_EQ(reopened.GameStatistics(), shown.GameStatistics());
  EXPECT_EQ(reopened.WidgetConfigurations(), shown.WidgetConfigurations());
}

TEST(ResultScreenJson, ADamagedCardIsDroppedAloneButADamagedStatisticFails) {
  // Damaged copies are made from the writer's own output, so the replacements have to match its
  // exact spelling.
  const std::string card = WidgetConfigurationJsonConverter::WriteJson(NumberWidgetConfiguration{.intValue = 12});
  // Each row gives a text, its replacement and a part of the expected error. Turning :12 into a
  // quoted "12", for example, must fail with a message that names intValue.
  const struct {
    std::string_view from, to, error;
  } kDamages[] = {
      {R"("Version":0)", R"("Version":1)", "Needs to be implemented for verison 1"},
      {R"("Version":0)", R"("V":0)", "Error: WidgetConfiguration json does not contain field 'Version'."},
      {R"("Type")", R"("Kind")", "Error: json does not contain field 'Type'."},
      {R"("Data")", R"("Fields")", "Error: json does not contain field 'Data'."},
      {"NumberWidget", "Process", "' not found."},
      {":12", R"(:"12")", "intValue"},
      {"}}", "", ""},
  };
  for (const auto& [from, to, error] : kDamages) {
    SCOPED_TRACE(to);
    const std::string damaged = ReplaceAll(card, from, to);
    EXPECT_THAT([&] { WidgetConfigurationJsonConverter::ReadJson(damaged); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr(error)));
    // The damaged card sits between two intact ones, so a count of 2 shows that reading goes on
    // behind it.
    const ResultScreenConfigurationLog log{.widgetConfigurations = {card, damaged, card}};
    EXPECT_THAT(log.ToResultScreenConfiguration().WidgetConfigurations(), SizeIs(2));
  }
  // Statistics get no such leniency: one broken entry fails the whole screen.
  EXPECT_ANY_THROW(ResultScreenConfigurationLog{.gameStatistics = {"{"}}.ToResultScreenConfiguration());
}

}  // namespace
}  // namespace orvessa::level
