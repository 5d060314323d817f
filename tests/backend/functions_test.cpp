/*
 * Runs the backend's callable functions and its reactions to stored play results through the real
 * client, then checks the outcome directly in the server's documents. Each test begins signed in
 * as a new therapist, whose account is u1. `Save` creates or edits a patient and returns the
 * referral code, from which `PathOf` derives the patient's document. Signing in again switches the
 * shared client to another account, so the order of sign-ins decides on whose behalf the following
 * calls run. Writes through `server` bypass the client and set up states that an account could not
 * give itself.
 */
#include "platform/core/strings.h"
#include "platform/crypto/hash.h"
#include "refusal.h"
#include "support/backend_test.h"

namespace orvessa::cloud {
namespace {

using test::Refusal;

class FunctionsTest : public test::BackendTest {
 protected:
  FunctionsTest() { SignInAsNewTherapist(); }

  // The user type is merged in on the server, because a new anonymous account is not yet a
  // therapist.
  void SignInAsNewTherapist() {
    server->Merge("UserData/" + Await(Client().Auth().SignInAnonymously()).id, {{"userType", "Physician"}});
  }
  static Value Call(std::string function, Value argument) {
    return Await(Client().Functions("europe-west3").Call(function, argument));
  }
  // The function takes its request as JSON text, not as a map.
  static std::string Save(Map request) { return Call("update_patient", ToJson(request)).AsString(); }
  // The document id is the first 20 hex digits of the code's MD5, which is 10 of its 16 bytes. The
  // path is always under u1, also when another account is signed in.
  static std::string PathOf(std::string_view code) {
    return "UserData/u1/PatientData/" + EncodeHex(crypto::Md5(AsBytes(code))).substr(0, 20);
  }
  // Stores one play under a new id and waits for it. The score follows from the stars, so 3 stars
  // give 30.
  static DocumentReference Store(const std::string& player, const char* level, const char* status, int stars,
                                 double playtime, int flags = 0) {
    const DocumentReference result = Client().Documents().Collection(player + "/LevelResultLogs").Document();
    Await(result.Set({{"level", Map{{"levelId", level}}},
                      {"status", status},
                      {"stars", stars},
                      {"score", stars * 10},
                      {"playtime", playtime},
                      {"flags", flags}}));
    return result;
  }

  const Map vault{{"encapsulation", nullptr}, {"nonce", "bg=="}, {"secret", "cw=="}};
};

TEST_F(FunctionsTest, APatientIsCreatedEditedDeactivatedAndReactivated) {
  const std::string code =
      Save({{"vault", vault}, {"birthdate", "2015-01-01T00:00:00+02:00"}, {"diagnosis", Map{{"0", "a"}, {"1", "b"}}}});
  const std::string path = PathOf(code);
  // A request without a referral code creates another patient instead of editing the first.
  EXPECT_NE(Save({}), code);
  EXPECT_EQ(server.Field(path, "status"), "Unlinked");
  // The calendar date counts, not the instant: midnight at +02:00 would be 22:00 UTC on the day
  // before, yet 1 January is stored.
  EXPECT_EQ(server.Field(path, "birthdate"), DateTime::FromUtc({2015, 1, 1}));

  // A null vault leaves the stored one alone, while the diagnosis is replaced as a whole, so entry
  // 1 disappears.
  EXPECT_EQ(Save({{"referralCode", code}, {"vault", nullptr}, {"gender", "Female"}, {"diagnosis", Map{{"0", "b"}}}}),
            code);
  EXPECT_EQ(server.Field(path, "vault"), vault);
  EXPECT_EQ(server.Field(path, "diagnosis"), (Map{{"0", "b"}}));

  const Map activation{{"referralCode", code}, {"status", "Active"}, {"gender", "None"}};
  // A therapist cannot activate a patient whom no account has joined yet. The merge below puts the
  // linked state in place directly.
  EXPECT_EQ(Refusal([&] { Save(activation); }), ErrorCode::FailedPrecondition);
  server->Merge(path, {{"status", "Active"}});
  const auto linked = server->Get(path);
  Call("delete_patient", code);
  EXPECT_EQ(server.Field(path, "status"), "Inactive");
  Save(activation);
  // Reactivation restores exactly the earlier document. The gender None in the request therefore
  // does not replace the stored Female.
  EXPECT_EQ(server->Get(path), linked);
}

TEST_F(FunctionsTest, DeletingAnUnlinkedPatientTakesTheirRecordsAlong) {
  const std::string code = Save({});
  Store(PathOf(code), "climb", "Success", 3, 10);
  EXPECT_EQ(server.Field(PathOf(code) + "/Progress/BasicProgress", "starCount"), 3);
  // A patient's plays must not count towards the therapist's own progress.
  EXPECT_FALSE(server->Get("UserData/u1/Progress/BasicProgress"));
  Call("delete_patient", code);
  // An unlinked patient is removed together with the documents below it, whereas a linked one only
  // becomes inactive.
  EXPECT_TRUE(server->Dump("UserData/u1/PatientData").empty());
}

TEST_F(FunctionsTest, BadRequestsAndOtherTherapistsChangeNothing) {
  const std::string code = Save({{"vault", vault}});
  const Map before = server->Dump("UserData/u1");
  // Each request has one bad field and names an existing patient, so a partly applied edit would
  // show in the final comparison.
  for (Map bad :
       {Map{{"gender", "Robot"}}, Map{{"birthdate", "soon"}}, Map{{"vault", Map{}}}, Map{{"status", "Archived"}}}) {
    bad["referralCode"] = code;
    EXPECT_EQ(Refusal([&] { Save(bad); }), ErrorCode::InvalidArgument) << ToJson(bad);
  }
  SignInAsNewTherapist();
  // To another therapist the code looks unknown, and the answer does not reveal that the patient
  // exists.
  EXPECT_EQ(Refusal([&] { Save({{"referralCode", code}}); }), ErrorCode::NotFound);
  EXPECT_EQ(Refusal([&] { Call("delete_patient", code); }), ErrorCode::NotFound);
  EXPECT_EQ(server->Dump("UserData/u1"), before);
}

TEST_F(FunctionsTest, AReferralCodeLinksOneAccountToItsPatientOnce) {
  const std::string code = Save({{"vault", vault}});
  const std::string path = PathOf(code);
  // The code as a person might type it: in lower case, with a dash after the eighth character and
  // spaces around it.
  const std::string typed = " " + ToLower(code.substr(0, 8)) + "-" + code.substr(8) + " ";
  // The therapist is still signed in here and cannot redeem a code.
  EXPECT_EQ(Refusal([&] { Call("redeem_referral_code", code); }), ErrorCode::FailedPrecondition);

  const std::string patient = Await(Client().Auth().SignInAnonymously()).id;
  server->Merge("UserData/" + patient, {{"userType", "User"}});
  // An empty code, one too short, one that is not text and one with a character too many.
  for (const Value& wrong : {Value(""), Value("BCDF"), Value(5), Value(code + "X")}) {
    EXPECT_THAT(Refusal([&] { Call("redeem_referral_code", wrong); }),
                testing::AnyOf(ErrorCode::NotFound, ErrorCode::InvalidArgument));
  }
  EXPECT_EQ(server.Field(path, "status"), "Unlinked");
  Call("redeem_referral_code", typed);
  EXPECT_EQ(server.Field(path, "status"), "Active");
  EXPECT_EQ(server.Field(path, "linkedUserId"), patient);
  EXPECT_EQ(server.Field("UserData/" + patient, "referrerId"), server.Field("UserData/u1", "refId"));
  EXPECT_EQ(server.Field("UserData/" + patient, "userType"), "User");
  const Map linked = server->Dump("UserData/u1");
  // Redeeming again from the same account succeeds and changes nothing, so a repeated request does
  // no harm.
  Call("redeem_referral_code", code);
  EXPECT_EQ(server->Dump("UserData/u1"), linked);

  // Nobody else takes the patient over, nor learns which therapist made the code.
  server->Merge("UserData/" + Await(Client().Auth().SignInAnonymously()).id, {{"userType", "User"}});
  EXPECT_EQ(Refusal([&] { Call("redeem_referral_code", code); }), ErrorCode::FailedPrecondition);
  EXPECT_EQ(Refusal([&] { Await(Client().Documents().Collection("ReferralCodes").Get()); }),
            ErrorCode::PermissionDenied);
  EXPECT_EQ(server->Dump("UserData/u1"), linked);
}

TEST_F(FunctionsTest, ACodeOfADeletedPatientLinksNobody) {
  const std::string code = Save({});
  Call("delete_patient", code);
  server->Merge("UserData/" + Await(Client().Auth().SignInAnonymously()).id, {{"userType", "User"}});
  EXPECT_EQ(Refusal([&] { Call("redeem_referral_code", code); }), ErrorCode::NotFound);
  // Deleting the patient also removes the entry for its code, which is why the code is now
  // unknown.
  EXPECT_TRUE(server->Dump("ReferralCodes").empty());
}

TEST_F(FunctionsTest, ALinkedAccountsOwnPlaysReachItsTherapistWhileThePatientIsActive) {
  const std::string code = Save({});
  const std::string patient = Await(Client().Auth().SignInAnonymously()).id;
  const std::string own = "UserData/" + patient, shared = PathOf(code) + "/LevelResultLogs/";
  server->Merge(own, {{"userType", "User"}});
  // Played before the link, so it stays with the account and is not copied afterwards.
  const DocumentReference before = Store(own, "climb", "Success", 1, 10);
  Call("redeem_referral_code", code);
  const DocumentReference linked = Store(own, "climb", "Success", 3, 20);
  EXPECT_FALSE(server->Get(shared + before.Id()));
  // The copy keeps the id of the original, which lets the later update find it.
  EXPECT_EQ(server->Get(shared + linked.Id()), server->Get(linked.Path()));
  Await(linked.Update("userFeelingFeedbackSelection", 2));
  EXPECT_EQ(server.Field(shared + linked.Id(), "userFeelingFeedbackSelection"), 2);
  // The therapist's patient counts it as the patient's own progress, once.
  EXPECT_EQ(server.Field(PathOf(code) + "/Progress/BasicProgress", "starCount"), 3);
  // The account's own total is 1 + 3 = 4 stars, while the therapist's patient has only the 3
  // earned after linking.
  EXPECT_EQ(server.Field(own + "/Progress/BasicProgress", "starCount"), 4);

  server->Merge(PathOf(code), {{"status", "Inactive"}});
  const DocumentReference inactive = Store(own, "climb", "Success", 2, 30);
  EXPECT_FALSE(server->Get(shared + inactive.Id()));
  // The link is the backend's alone: the account can neither read it nor point it at another patient.
  EXPECT_EQ(Refusal([&] { Await(Client().Documents().Collection("PatientLinks").Get()); }),
            ErrorCode::PermissionDenied);
  EXPECT_EQ(Refusal([&] { Await(Client().Documents().Document("PatientLinks/" + patient).Set({{"patient", "x"}})); }),
            ErrorCode::PermissionDenied);
}

TEST_F(FunctionsTest, ProgressCountsEachOwnResultOnce) {
  Store("UserData/u1", "climb", "Success", 3, 40);
  // The update touches a result that has already been counted and must not count it again.
  Await(Store("UserData/u1", "climb", "Success", 1, 20).Update("userFeelingFeedbackSelection", 2));
  Store("UserData/u1", "climb", "Failed", 0, 5);
  Store("UserData/u1", "glide", "Success", 2, 30);
  Store("UserData/u1", "glide", "Success", 3, 30, /*as a guest*/ 2);
  // Stars that are not a number must neither stop the counting nor change the totals.
  Await(Client().Documents().Document("UserData/u1/LevelResultLogs/odd").Set({{"stars", "many"}}));

  Map progress = server->Get("UserData/u1/Progress/BasicProgress").value();
  // Three plays take 40 + 20 + 5 = 65 seconds and earn 3 + 1 = 4 stars. The failed play counts as
  // a play and adds its time, but its 5 seconds do not become the shortest success.
  EXPECT_EQ(ToJson(*FindField(progress, "levelData.climb")),
            R"({"maxScore":30,"maxStarCount":3,"maxSuccessTime":40.0,"minSuccessTime":20.0,"playCount":3,)"
            R"("successCount":2,"totalPlayTime":65.0,"totalStarCount":4})");
  progress.erase("levelData");
  // One glide of 2 stars and 30 seconds is added to climb: 4 plays, 6 stars and 95 seconds.
  // Counting the guest's play would give 5, 9 and 125.
  EXPECT_EQ(ToJson(progress), R"({"playCount":4,"starCount":6,"successCount":3,"totalPlayTime":95.0})");
}

TEST_F(FunctionsTest, SeedingAgainKeepsTheOperatorsChanges) {
  server->Merge("AppData/Android", {{"maintenanceMode", true}});
  server->Delete("AppAccess/Developer");
  const Map before = server->Dump();
  // Neither the changed value nor the deleted document may come back from the seed files.
  server->Seed(ResourceFolder() / "backend");
  EXPECT_EQ(server->Dump(), before);
}

}  // namespace
}  // namespace orvessa::cloud
