/*
 * These tests check how alert texts are rendered and how the alert manager loads, announces and
 * caches a patient's alerts. The fixture makes sure a metadata service exists, and its helper
 * writes failed plays to the test backend, from which an alert with a suggestion results. Tests
 * change the backend first, then settle the app, then read what the listener heard or what a new
 * load returns. The last test changes accounts on purpose, because the manager's cache and live
 * query must not outlive a sign-in.
 */
#include "catalog/metadata/metadata_service.h"
#include "people/alerts/user_alert_manager.h"
#include "people/patients/patient_data.h"
#include "platform/core/time.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

class AlertsTest : public test::PeopleTest {
 protected:
  AlertsTest() {
    // The service is added only when none is there yet, so a fixture that already brought one
    // keeps its instance.
    if (!catalog::MetadataService::HasInstance()) AddManager<catalog::MetadataService>();
  }

  static UserAlertManager& Manager() { return *UserAlertManager::Instance(); }

  /// Three plays of one level, each with a low score, so that the backend warns of that level.
  static void PlayBadly(const PatientViewModel* patient) {
    // Each round asks for a document without an id and waits for its write, so three separate logs
    // are stored before the helper returns. The count of 3 and the 100% expected further down rest
    // on this.
    for (int i = 0; i < 3; ++i) {
      Await(
          PlayerSubCollection(patient, "LevelResultLogs")
              ->Document()
              .Set({{"level", cloud::Map{{"levelId", "climbing_bombs1"}}},
                    {"status", "Failed"},
                    {"finishedAt", Time::UtcNow()},
                    {"metrics", cloud::Array{cloud::Map{{"metricId", "climbing_movement_quality"}, {"score", 0.1}}}}}));
    }
  }
};

TEST_F(AlertsTest, TextsRenderFromTheSkillsDatabaseOrTheTableWithTheirParameters) {
  const UserAlertLocalizedText sample{"sample_suggestion_description_key",
                                      {{"int_parameter", "7", true},
                                       {"string_parameter", "sample_string_parameter_value", false},
                                       {"int_parameter", "3", true}}};
  // Two parameters share a name, and the later value wins: the text says 3, not 7. The numbers
  // flagged true appear as written, while the string flagged false comes out as SOME STRING
  // instead of its raw value.
  EXPECT_EQ(sample.ToLocalizedString(LocalizationSource::Local),
            "\nThis is a sample suggestion. The user should do 3 of SOME STRING.");
  // An unknown key yields an empty text, not the key itself.
  EXPECT_EQ(UserAlertLocalizedText{"nowhere_title"}.ToLocalizedString(LocalizationSource::SkillsAlerts), "");
  EXPECT_EQ(UserAlertLocalizedText{"sample_alert_title_key"}.ToLocalizedString(LocalizationSource::SkillsActions),
            "This is a sample alert")
      << "a key without a known ending comes from the table";
  EXPECT_EQ(UserAlertLocalizedText{"sample_alert_description_key"}.ToLocalizedString(LocalizationSource::Local).size(),
            218u);
  EXPECT_EQ(UserAlertLocalizedText{"action_easier_level_title"}.ToLocalizedString(LocalizationSource::SkillsActions),
            "Try an easier level");
  const UserAlertLocalizedText broken{"alert_metric_low_info"};
  EXPECT_EQ(broken.ToLocalizedString(LocalizationSource::SkillsAlerts),
            "{metric} in {level}: {percent}% of the recent plays scored below the expected range.")
      << "a template without its parameters shows as it is";
  // The unfilled template is still returned to the caller, but exactly one error is logged for it.
  EXPECT_EQ(log.TakeErrors("alert_metric_low_info cannot be filled"), 1);

  const LevelDataViewModel row = AlertLevelData{.levelId = "a", .count = 4}.ToLevelDataViewModel();
  // The count of 4 is carried over as succeeded games, and the total time, for which the alert
  // data gave nothing, stays 0.
  EXPECT_EQ(row.GetSucceededGames(), 4);
  EXPECT_EQ(row.GetTotalTime(), 0);
}

TEST_F(AlertsTest, ATherapistFollowsAPatientsAlerts) {
  const PatientPtr patient = AddPatient();
  std::vector<std::pair<std::string, std::size_t>> heard;
  // The vector is declared before the subscription and captured by reference, so it is destroyed
  // after it.
  const Subscription listener =
      Manager().OnAlertsUpdated([&](const std::string& refId, const std::vector<UserAlert>& alerts) {
        heard.emplace_back(refId, alerts.size());
      });
  EXPECT_TRUE(Await(Manager().LoadAlertsFor(patient)).empty());
  // Leaving out the patient is a programming error and throws, unlike a patient without alerts,
  // who gives an empty list.
  EXPECT_THAT([] { Await(Manager().LoadAlertsFor()); },
              testing::ThrowsMessage<std::logic_error>("Alerts cannot be loaded by the user"));

  PlayBadly(patient.get());
  Settle();
  ASSERT_FALSE(heard.empty());
  // Only the last notification is compared, so the number of updates on the way there is left
  // open.
  EXPECT_EQ(heard.back(), std::pair(patient->GetRefId(), std::size_t{1}));
  const std::vector<UserAlert> alerts = Await(Manager().LoadAlertsFor(patient));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].type, UserAlertType::Alert);
  // All three plays scored 0.1, hence 3 of 3, or 100%.
  EXPECT_EQ(alerts[0].body.at(0).ToLocalizedString(LocalizationSource::SkillsAlerts),
            "Movement quality in Grumpy Gorge: 100% of the recent plays scored below the expected range.");
  EXPECT_EQ(alerts[0].suggestions.at(0).title.ToLocalizedString(LocalizationSource::SkillsActions),
            "Try an easier level");
  EXPECT_EQ(alerts[0].referencedLevelData.at("toImprove").at(0).count, 3);
}

TEST_F(AlertsTest, AnotherAccountStopsThePreviousAccountsAlertsAndForgetsThem) {
  // The account gets an email and password so that the same user can sign in again after the
  // logout.
  Await(Users().ConvertUserWithEmailAndPassword("ann@example.org", "Correct7horse"));
  const PatientPtr patient = AddPatient();
  // The path is kept as a string, so the same collection can be written to after the account has
  // changed.
  const std::string alerts = PathOf(*patient) + "/Alerts/";
  server->Put(alerts + "first", {{"type", "Achievement"}});
  Settle();
  ASSERT_EQ(Await(Manager().LoadAlertsFor(patient)).size(), 1u);
  std::vector<std::size_t> heard;
  const Subscription listener = Manager().OnAlertsUpdated(
      [&](const std::string&, const std::vector<UserAlert>& alerts) { heard.push_back(alerts.size()); });
  // A new subscriber is called at once if alerts are cached. The check after the second sign-in
  // relies on this: there, silence on subscribing means an empty cache.
  EXPECT_EQ(heard, std::vector<std::size_t>{1}) << "at once, the cached alerts";

  Await(Users().Logout());
  StartApp();
  EXPECT_TRUE(Await(Manager().LoadAlertsFor(patient)).empty()) << "someone who is not a therapist reads none";
  Await(Users().SignInWithEmailAndPassword("ann@example.org", "Correct7horse", nullptr));
  Settle();
  // Whatever the sign-in itself announced is dropped, so that only a reaction to the second
  // document could be heard.
  heard.clear();
  server->Put(alerts + "second", {{"type", "Insight"}});
  Settle();
  EXPECT_TRUE(heard.empty()) << "the live query of the earlier sign-in has stopped";
  const Subscription later = Manager().OnAlertsUpdated(
      [&](const std::string&, const std::vector<UserAlert>& alerts) { heard.push_back(alerts.size()); });
  EXPECT_TRUE(heard.empty()) << "and nothing of it is cached";
  // The first and the second document are both still on the backend, so the load finds 2.
  EXPECT_EQ(Await(Manager().LoadAlertsFor(patient)).size(), 2u) << "a new load reads them afresh";
}

}  // namespace
}  // namespace orvessa::people
