/*
 * These tests follow patient records from the therapist's input through encryption to the backend
 * and back into the list. They cover identity and naming, the effect of the status, missing keys,
 * vaults that cannot be decrypted, the session of playing as a patient, and the move of an old
 * local list to the backend. Many of them restart the app or go offline to tell stored data from
 * data in memory. Changes made directly on the server stand for those of another device and need a
 * settle before the list shows them.
 */
#include "platform/device/device_settings.h"
#include "support/people_test.h"

namespace orvessa::people {
namespace {

using app::AppPreferences;
using testing::ElementsAre;
using testing::IsEmpty;

class PatientsTest : public test::PeopleTest {
 protected:
  // Subscribes and cancels in one go. This works because the handler is called with the current
  // list during the subscription; the copied pointers then outlive it.
  static std::vector<PatientPtr> Listed() {
    std::vector<PatientPtr> patients;
    Patients().OnViewModelChanged([&](const PatientListViewModel& list) { patients = list.Patients; }).Cancel();
    return patients;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const PatientPtr& patient : Listed()) names.push_back(patient->DisplayName());
    return names;
  }
  // Merging leaves the other fields of the record, such as its vault, in place.
  void SetStatus(const PatientViewModel& patient, const char* status) {
    server->Merge(PathOf(patient), {{"status", status}});
    Settle();
  }
};

TEST(PatientRecords, DeriveTheirIdNameAndRequest) {
  // The id is the first 20 hex digits of the MD5 of the referral code, as the well-known digest of
  // "abc" shows. Without a code the id is empty.
  EXPECT_EQ(PatientViewModel{.referralCode = "abc"}.GetRefId(), "900150983cd24fb0d696");
  EXPECT_EQ(PatientViewModel{.referralCode = "ABC123"}.GetRefId(), "bbf2dead374654cbb32a");
  EXPECT_EQ(PatientViewModel().GetRefId(), "");
  // The first and last name are joined by a space that is not trimmed. When both are blank, the
  // first four characters of the id in brackets take their place.
  EXPECT_EQ(PatientViewModel{.firstName = "Noa"}.DisplayName(), "Noa ");
  EXPECT_EQ((PatientViewModel{.lastName = " ", .refId = "a1b2c3d4"}.DisplayName()), "(a1b2)");
  EXPECT_EQ(PatientViewModel::From({}).GetYearOfBirth(), "1");
  // Each record built without an analytics id gets a fresh one, so two conversions of the same
  // empty data differ.
  EXPECT_NE(PatientViewModel::From({}).analyticsId, PatientViewModel::From({}).analyticsId);

  // The entries run backwards and number more than ten, so a round trip that sorted them by value,
  // or sorted their positions as text with 10 before 2, would fail.
  const std::vector<std::string> twelve = Split("l k j i h g f e d c b a", ' ');
  EXPECT_EQ(PatientData{.diagnosis = PatientData::DiagnosisListToDiagnosis(twelve)}.GetDiagnosisList(), twelve);
  // This pins the exact text of the request: the order of the fields, null for what is unset,
  // enums by name, and a birthdate that keeps its own offset.
  EXPECT_EQ(
      (PatientDataRequest{.birthdate = DateTime::ParseIso8601("2015-01-01T00:00:00+02:00"),
                          .referralCode = "C",
                          .status = PatientStatus::Active}
           .ToJson()),
      R"({"vault":null,"birthdate":"2015-01-01T00:00:00+02:00","referralCode":"C","showReferralCode":false,)"
      R"("status":"Active","studyId":null,"subjectId":null,"diagnosis":null,"dominantHand":"None","gender":"None"})");
}

TEST_F(PatientsTest, ASavedPatientComesBackAfterARestartAndTheirNameIsNowhereInTheClear) {
  const PatientPtr saved = AddPatient({.firstName = "Noa",
                                       .lastName = "Zilberman",
                                       .diagnosis = {"b", "a"},
                                       .birthdate = DateTime::ParseIso8601("2015-01-01T00:00:00+02:00"),
                                       .gender = Gender::Female});
  // Offline from before the restart, the app can only show what it kept on the device.
  SetOffline(true);
  RestartApp();
  ASSERT_THAT(Names(), ElementsAre("Noa Zilberman"));
  EXPECT_EQ(Listed()[0]->refId, saved->GenerateRefId());
  EXPECT_EQ(Listed()[0]->GetYearOfBirth(), "2015");
  EXPECT_THAT(Listed()[0]->diagnosis, ElementsAre("b", "a"));

  // The last name is searched for in three places: the backend's data, the log and the files on
  // disk. The log must not hold the referral code either.
  EXPECT_FALSE(Contains(cloud::ToJson(server->Dump()), "Zilberman"));
  EXPECT_FALSE(log.Has("Zilberman") || log.Has(saved->referralCode));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder.Path())) {
    // Directories fail the first condition, so they are not read as files.
    EXPECT_FALSE(entry.is_regular_file() && Contains(ReadFile(entry.path()).value(), "Zilberman")) << entry;
  }
}

TEST_F(PatientsTest, StatusDecidesWhoIsListedAndWhatDeleteAndActivateDo) {
  const PatientPtr patient = AddPatient();
  EXPECT_FALSE(patient->IsLinked());
  Await(Patients().Activate(*patient));  // The backend would refuse this.

  SetStatus(*patient, "Archived");
  EXPECT_THAT(Names(), IsEmpty());
  // The pointer obtained at the start sees the new status too. Archived is a state of its own:
  // linked, yet neither unlinked nor active.
  EXPECT_TRUE(patient->IsLinked() && !patient->IsUnlinkedOrActive());
  Await(Patients().Activate(*patient));
  Settle();
  EXPECT_THAT(Names(), ElementsAre("Noa Zilberman"));

  // Deleting a linked patient keeps the record and marks it inactive.
  Await(Patients().Delete(*patient));
  Settle();
  EXPECT_EQ(patient->PatientData().value().status, PatientStatus::Inactive);
}

TEST_F(PatientsTest, WithoutKeysNothingIsSentAndTheNamesReturnWithTheKeys) {
  const PatientPtr patient = AddPatient();
  // The recovery key has to be made while the keys still exist, as its password is what brings
  // them back below.
  const std::string password = Await(app::CryptoManager::Instance()->CreateAndStoreRecoveryKey()).password;
  app::CryptoManager::RemoveStoredKeyFiles();
  RestartApp();
  ASSERT_THAT(Names(), ElementsAre("(" + patient->refId.substr(0, 4) + ")"));

  const cloud::Map before = server->Dump(PathOf(*patient));
  const PatientPtr nameless = Listed()[0];
  nameless->gender = Gender::Male;
  EXPECT_THROW(Await(Patients().UpdatePatient(nameless)), std::runtime_error);
  EXPECT_EQ(log.TakeErrors("could not be encrypted"), 1);
  // The update fails as a whole: not even the changed gender reaches the backend when the names
  // cannot be encrypted.
  EXPECT_EQ(server->Dump(PathOf(*patient)), before);

  ASSERT_TRUE(Await(app::CryptoManager::Instance()->LoadRecoveryKey(password)));
  // The names come back without a restart once the keys are loaded.
  Settle();
  EXPECT_THAT(Names(), ElementsAre("Noa Zilberman"));
}

TEST_F(PatientsTest, AVaultThatDoesNotDecryptHidesNobodyElseAndIsNotOverwrittenWithBlanks) {
  const PatientPtr broken = AddPatient();
  AddPatient({.firstName = "Omar", .lastName = "Haddad"});
  // Another nonce makes decryption fail for this one patient, while the second patient's vault is
  // untouched.
  server->Merge(PathOf(*broken), {{"vault", cloud::Map{{"nonce", EncodeBase64(Bytes(12))}}}});
  Settle();
  ASSERT_THAT(Names(), ElementsAre("(" + broken->refId.substr(0, 4) + ")", "Omar Haddad"));
  EXPECT_TRUE(log.Has("Patient data for patient (" + broken->refId + ") could not be decrypted."));

  const cloud::Value vault = server.Field(PathOf(*broken), "vault");
  // The listed patient has blank names here because the vault could not be read. Saving it must
  // leave the stored vault exactly as it was, or the blanks would replace the real names.
  Await(Patients().UpdatePatient(Listed()[0]));
  Settle();
  EXPECT_EQ(server.Field(PathOf(*broken), "vault"), vault);
  EXPECT_GT(log.TakeErrors("Could not decrypt value"), 0);
}

TEST_F(PatientsTest, ASessionScopesParametersAndEndsAudiblyAtLogout) {
  const PatientPtr patient = AddPatient();
  std::vector<PatientPtr> heard;
  const Subscription listener =
      Patients().OnPlayingAsPatientChanged([&](const PatientPtr& now) { heard.push_back(now); });
  // Outside a session there are no preferences to return.
  EXPECT_FALSE(Patients().GetGameExperiencePreferencesForActivePatient("game", "mode"));

  Patients().PlayAsPatient(patient);
  Patients().PlayAsPatient(patient);
  EXPECT_EQ(cloud::Analytics::Instance().UserProperties().at("patient_id"), patient->analyticsId);
  // Each value repeats its own key, so the result shows where it came from. The speed exists for
  // both the game and the mode, and the mode wins; the hand exists only for the game and is taken
  // from there.
  for (const char* key : {"game.speed", "game.hand", "mode.speed"})
    AppPreferences::SetString(patient->refId + ".game_preferences." + key, key);
  EXPECT_EQ(Patients().GetGameExperiencePreferencesForActivePatient("game", "mode"),
            (app::LevelParameters{{"hand", "game.hand"}, {"speed", "mode.speed"}}));

  Await(Users().Logout());
  // The first null is the state at subscription and the last comes from the logout. Choosing the
  // same patient twice is heard once.
  EXPECT_THAT(heard, ElementsAre(nullptr, patient, nullptr));
  EXPECT_THAT(Names(), IsEmpty());
  // The record is emptied as well, even for code that still holds a pointer to the patient.
  EXPECT_FALSE(patient->PatientData());
  EXPECT_FALSE(Patients().IsActive());
}

TEST_F(PatientsTest, ASessionEndsWhenItsPatientIsDeletedOrDeactivatedAnywhere) {
  const PatientPtr played = AddPatient();
  const PatientPtr other = AddPatient({.firstName = "Omar", .lastName = "Haddad"});
  // The third patient is left over for the last part, after the other two have been deleted.
  AddPatient({.firstName = "Lea", .lastName = "Katz"});
  Patients().PlayAsPatient(played);
  // Saving or listing anew keeps the session; so does deleting somebody else.
  Await(Patients().UpdatePatient(played));
  Await(Patients().Delete(*other));
  Settle();
  ASSERT_TRUE(Patients().IsPlayingAsPatient());

  // At once, before the backend has answered, so that nothing more is played as them.
  const Task<> deleted = Patients().Delete(*played);
  EXPECT_FALSE(Patients().IsPlayingAsPatient());
  Await(deleted);
  Settle();
  EXPECT_THAT(Names(), ElementsAre("Lea Katz"));

  // A patient deactivated on another device.
  Patients().PlayAsPatient(Listed()[0]);
  SetStatus(*Listed()[0], "Inactive");
  EXPECT_FALSE(Patients().IsPlayingAsPatient());
}

TEST_F(PatientsTest, TheOldListMovesOnceKeysExistAndFailedPatientsStayOnTheDevice) {
  // The first entry has an unknown field and an enum given as a number, and both are accepted. The
  // second has a gender that does not exist and fails. The third brings its own referral code and
  // an enum given by name.
  const std::string list = R"({"Patients":[{"firstName":"Noa","lastName":"Zilberman","dominantHand":2,"extra":1},
                                           {"firstName":"Bad","gender":"Robot"},
                                           {"firstName":"Omar","lastName":"Haddad","referralCode":"OLD","gender":"Male"}]})";
  AppPreferences::SetString(PatientDataManager::MODEL_KEY, list);
  RestartApp();
  EXPECT_FALSE(Patients().MigrationInProgress()) << "nothing can be uploaded without keys";

  server->Merge(UserPath(), {{"userType", "Physician"}});
  // The start is awaited before the end, because waiting for "not in progress" alone would succeed
  // before the migration had begun.
  EXPECT_TRUE(RunUntil([] { return Patients().MigrationInProgress(); }));
  EXPECT_TRUE(RunUntil([] { return !Patients().MigrationInProgress(); }));
  Settle();
  ASSERT_THAT(Names(), ElementsAre("Noa Zilberman", "Omar Haddad"));
  EXPECT_EQ(Listed()[0]->dominantHand, DominantHand::Left);
  // What remains under the old key is just the entry that failed, with its fields unchanged, so it
  // can be tried again.
  EXPECT_EQ(DeviceSettings::GetString(PatientDataManager::MODEL_KEY),
            R"({"Patients":[{"firstName":"Bad","gender":"Robot"}]})");
  EXPECT_FALSE(Contains(cloud::ToJson(server->Dump()), "firstName"));
  EXPECT_THAT(AuditLogs("patient_migration"), testing::Contains(testing::Contains(testing::Pair("status", "Failed"))));

  RestartApp();
  // The restart retries the failed entry without duplicating the two that moved. Each attempt logs
  // an error, hence the 2 below, and the backup still holds the full original list.
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_EQ(DeviceSettings::GetString(PatientDataManager::OLD_LOCAL_DATA__KEY), list);
  EXPECT_EQ(log.TakeErrors("Error at migration upload patient"), 2);

  AppPreferences::SetString(PatientDataManager::MODEL_KEY, "{broken", false);
  RestartApp();
  // A list that cannot be parsed starts no migration and is reported once.
  EXPECT_FALSE(Patients().MigrationInProgress());
  EXPECT_EQ(log.TakeErrors("not valid JSON"), 1);
}

}  // namespace
}  // namespace orvessa::people
