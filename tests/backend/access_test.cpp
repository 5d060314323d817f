// These speak the protocol directly, as an attacker would: no check of the client stands in the way.

#include "platform/cloud/model/call.h"
#include "refusal.h"
#include "support/backend_test.h"

namespace orvessa::cloud {
namespace {

using namespace protocol;
using enum MutationKind;

// Holds two anonymous accounts, u1 and u2 in the order of their sign-in, with the same documents
// each. Requests go straight to the transport as an operation name and a body. Try reports how one
// ended, and ExpectRefused also proves that a list of them changed nothing.
class AccessTest : public test::BackendTest {
 protected:
  // Untyped on purpose: one list can mix kinds of request, and a test can write a body that the
  // typed requests could not express. The name is only a view, so it must refer to a constant such
  // as Request::kName.
  struct Attempt {
    std::string_view op;
    Map body;
  };

  // Runs after the members have signed in. The data is put on the server directly, not through the
  // requests whose rights are being tested.
  AccessTest() {
    for (const std::string user : {"UserData/u1", "UserData/u2"}) {
      server->Put(user + "/PatientData/p", {{"status", "Unlinked"}});
      server->Put(user + "/Notes/a", {{"secret", 1}});
    }
    server->PutFile("user_data/u1/a.bin", "secret");
    server->PutFile("localizations/en.csv", "key,en");
  }

  template <class Request>
  static Attempt Of(const Request& request) {
    return {Request::kName, ToFields(request)};
  }
  static Attempt Get(std::string_view path) { return Of(Read{{{Selection::OfDocument(path)}}}); }
  static Attempt List(std::string path) { return Of(Read{{{Selection{std::move(path)}}}}); }
  static Attempt Write(MutationKind kind, std::string path, Map fields = {{"x", 1}}) {
    // A fresh write id each time, so that no attempt passes for the repeat of an earlier one.
    return Of(Commit{"device", NewDocumentId(), {{kind, std::move(path), std::move(fields)}}});
  }
  static Attempt Up(std::string path) { return Of(Upload{"orvessa", std::move(path), "eA=="}); }
  static Attempt Down(std::string path) { return Of(Download{"orvessa", std::move(path)}); }

  // Gives the refusal's code, or nothing if the request was accepted. Only the first answer of a
  // read is judged, so this suits reads of a single interest.
  std::optional<ErrorCode> Try(const Attempt& attempt, const std::string& token) {
    return test::Refusal([&] {
      const Value result = Exchange(*transport, attempt.op, token, attempt.body);
      // A refused read does not fail the exchange: the error lies inside the answer. It is thrown
      // here so that reads and other requests are reported alike.
      if (attempt.op != Read::kName) return;
      const Answer answer = FromValue<Read::Reply>(result).at(0);
      if (answer.error && !answer.documents) throw Error(answer.error->code, answer.error->message);
    });
  }

  /// As the second account, and then as nobody.
  void ExpectRefused(const std::vector<Attempt>& attempts, ErrorCode reason) {
    // Taken before the attempts and compared after them, since a refusal that still wrote
    // something would otherwise go unnoticed.
    const Map documents = server->Dump();
    const auto files = server->ListFiles();
    for (const Attempt& attempt : attempts) {
      SCOPED_TRACE(ToJson(attempt.body));
      EXPECT_EQ(Try(attempt, second.token), reason);
      // Without a session the code is Unauthenticated whatever the reason would have been, so a
      // stranger learns nothing about the request. An account's id in place of a token counts as
      // no session either.
      EXPECT_EQ(Try(attempt, ""), ErrorCode::Unauthenticated);
      EXPECT_EQ(Try(attempt, "u1"), ErrorCode::Unauthenticated);
    }
    EXPECT_EQ(server->Dump(), documents);
    EXPECT_EQ(server->ListFiles(), files);
    // The list gives the files' paths, so an overwritten file shows only in its content.
    EXPECT_EQ(server->GetFile("user_data/u1/a.bin"), "secret");
  }

  // Declared before the sessions because both are opened over it.
  std::shared_ptr<Transport> transport = server.NewTransport();
  Session first = Call(*transport, "", SignInAnonymously{});
  Session second = Call(*transport, "", SignInAnonymously{});
};

TEST_F(AccessTest, NobodyReachesAnotherAccount) {
  // "UserData/u22" begins with the second account's path and "Other/u2" ends with its id, so
  // comparing a mere prefix or the last part would let them through. Documents that do not exist
  // are refused like those that do, which keeps their existence hidden. In the mixed commit one
  // foreign path refuses the whole, and the comparison of documents shows that the account's own
  // part was not written.
  ExpectRefused({Get("UserData/u1"),
                 Get("UserData/u1/Notes/a"),
                 Get("UserData/u1/Notes/missing"),
                 Get("UserData/u22"),
                 List("UserData"),
                 List("UserData/u1/PatientData"),
                 List("UserData/u1/PatientData/p/TrainingPlans"),
                 Get("UserData/u1/PatientData/p/TrainingPlans/t"),
                 List("ReferralCodes"),
                 List("RequestUserDeletion"),
                 Get("Other/u2"),
                 Write(Set, "UserData/u1/Notes/b"),
                 Write(Update, "UserData/u1/Notes/missing"),
                 Write(Delete, "UserData/u1/Notes/a"),
                 Write(Merge, "UserData/u1", {{"appLanguage", "he"}}),
                 Write(Update, "UserData/u1", {{"accessRole", "User"}}),
                 Write(Set, "UserData/u1/PatientData/p/TrainingPlans/t"),
                 Write(Update, "UserData/u1/PatientData/p/TrainingPlans/t", {{"status", "Archived"}}),
                 Write(Set, "ReferralCodes/x", {{"therapistId", "u2"}}),
                 Write(Set, "RequestUserDeletion/u1"),
                 Write(Set, "Other/u2"),
                 Of(Commit{"device", "mixed", {{Set, "UserData/u2/Notes/b"}, {Set, "UserData/u1/Notes/b"}}}),
                 Down("user_data/u1/a.bin"),
                 Up("user_data/u1/a.bin"),
                 Up("user_data/u22/a.bin"),
                 Up("user_data/u2"),
                 Up("localizations/en.csv")},
                ErrorCode::PermissionDenied);
  // These paths are refused as malformed, not resolved and then judged. "UserData/u2/../u1" starts
  // with the caller's own path, so its parts have to be checked before any rights are.
  ExpectRefused(
      {Get("UserData/u2/../u1"), List("UserData/u2/../u1/Notes"), List("UserData/u2/"), Write(Set, "UserData/u2/../u1"),
       Down("user_data/u2/../u1/a.bin"), Down("localizations/../user_data/u1/a.bin"), Up("user_data/u2/..\\u1\\a.bin"),
       Up("/user_data/u2/a.bin")},
      ErrorCode::InvalidArgument);

  // Passing as the repeat of an accepted write must not fetch other documents.
  EXPECT_EQ(Try(Of(Commit{"device", "same", {{Set, "UserData/u2/Notes/b"}}}), second.token), std::nullopt);
  // Device and write id match the accepted commit, but the paths differ. Rights are judged on the
  // paths sent now, including a document under the caller's own account that only the backend
  // writes.
  ExpectRefused({Of(Commit{"device", "same", {{Set, "UserData/u1/Notes/a"}}}),
                 Of(Commit{"device", "same", {{Set, "AppData/Android"}}}),
                 Of(Commit{"device", "same", {{Set, "UserData/u2/Progress/BasicProgress"}}})},
                ErrorCode::PermissionDenied);
  ExpectRefused({Of(Commit{"device", "same", {{Set, "UserData/u2/../u1"}}})}, ErrorCode::InvalidArgument);
}

// Covers the ways round a protected field: changing it, merging it, deleting it, reaching inside
// it with a dotted path, and replacing or deleting the document that holds it. The remaining
// attempts aim at documents and functions that an ordinary account may not write or call, even
// under its own id.
TEST_F(AccessTest, NobodyRaisesTheirRightsOrWritesWhatIsTheBackends) {
  ExpectRefused(
      {Write(Update, "UserData/u2", {{"accessRole", "Developer"}}),
       Write(Merge, "UserData/u2", {{"userType", "Physician"}}),
       Write(Update, "UserData/u2", {{"status", FieldValue::Delete}}),
       Write(Update, "UserData/u2", {{"accessRole.x", 1}}), Write(Update, "UserData/u2", {{"referrerId", "u1"}}),
       Write(Set, "UserData/u2", {}), Write(Delete, "UserData/u2"), Write(Merge, "AppAccess/User"),
       Write(Delete, "AppData/Android"), Write(Set, "UserData/u2/PatientData/new"),
       Write(Update, "UserData/u2/PatientData/p"), Write(Set, "UserData/u2/PatientData/new/TrainingPlans/t"),
       Write(Set, "UserData/u2/Progress/BasicProgress"), Write(Set, "UserData/u2/UserMissions/m"),
       Write(Set, "UserData/u2/Statistics/Insights"), Write(Set, "UserData/u2/PatientData/p/Alerts/a"),
       Write(Set, "UserData/u2/PatientData/p/Progress/BasicProgress"),
       Of(CallFunction{"europe-west3", "update_patient", "{}"}),
       Of(CallFunction{"europe-west3", "delete_patient", "X"})},
      ErrorCode::PermissionDenied);
}

TEST_F(AccessTest, AKeyRecordIsWrittenOnce) {
  const Map record{{"publicKey", "first"}, {"encSecret", "s"}};
  // The first record is accepted, since none is stored yet.
  EXPECT_EQ(Try(Write(Update, "UserData/u2", {{"EncryptionKey", record}}), second.token), std::nullopt);
  // Once stored, the record can be neither replaced, nor changed in one inner field, nor removed
  // by a merge.
  ExpectRefused({Write(Update, "UserData/u2", {{"EncryptionKey", Map{{"publicKey", "second"}}}}),
                 Write(Update, "UserData/u2", {{"EncryptionKey.encSecret", "t"}}),
                 Write(Merge, "UserData/u2", {{"EncryptionKey", FieldValue::Delete}})},
                ErrorCode::PermissionDenied);
}

TEST_F(AccessTest, AnAccountReachesItsOwnUntilItSignsOut) {
  // The merge names accessRole with the value the account already has. That is allowed, as it
  // changes no right, while another value is refused.
  const std::vector<Attempt> attempts{Get("UserData/u1"),
                                      List("UserData/u1/PatientData"),
                                      Get("AppData/Android"),
                                      Get("AppAccess/User"),
                                      Write(Merge, "UserData/u1", {{"appLanguage", "he"}, {"accessRole", "User"}}),
                                      Write(Set, "UserData/u1/Control/AppPreferences"),
                                      Write(Set, "UserData/u1/PatientData/p/TrainingPlans/t"),
                                      Write(Set, "UserData/u1/PatientData/p/LevelResultLogs/r"),
                                      Write(Set, "RequestUserDeletion/u1"),
                                      Up("user_data/u1/data_records/b.bin"),
                                      Down("user_data/u1/a.bin"),
                                      Down("localizations/en.csv"),
                                      Of(CallFunction{"europe-west3", "ping"})};
  for (const Attempt& attempt : attempts) EXPECT_EQ(Try(attempt, first.token), std::nullopt) << ToJson(attempt.body);
  // A function is known by region and name together, so the same name in another region is not
  // found.
  EXPECT_EQ(Try(Of(CallFunction{"us-central1", "ping"}), first.token), ErrorCode::NotFound);

  Call(*transport, first.token, SignOut{});
  // The attempts keep their write ids, so the commits here repeat accepted ones, and even a repeat
  // needs a live session.
  for (const Attempt& attempt : attempts) EXPECT_EQ(Try(attempt, first.token), ErrorCode::Unauthenticated);
}

TEST_F(AccessTest, ARefusedInterestOfAReadLeavesTheOthersTheirAnswers) {
  // Own and foreign paths alternate, as documents first and then as collections, so a refusal has
  // to stay with its own interest.
  const auto answers = Call(*transport, first.token,
                            Read{{{Selection::OfDocument("UserData/u1/Notes/a")},
                                  {Selection::OfDocument("UserData/u2/Notes/a")},
                                  {Selection{"UserData/u1/Notes"}},
                                  {Selection{"UserData/u2/Notes"}, 1}}});
  ASSERT_EQ(answers.size(), 4u);
  for (const std::size_t own : {0, 2}) {
    ASSERT_FALSE(answers[own].error) << answers[own].error->message;
    ASSERT_EQ(answers[own].documents.value().size(), 1u);
    EXPECT_EQ(answers[own].documents->at(0).path, "UserData/u1/Notes/a");
    EXPECT_EQ(answers[own].documents->at(0).fields, (Map{{"secret", 1}}));
  }
  // A refused interest carries an error and no document list, not an empty one that could pass for
  // "nothing there".
  for (const std::size_t other : {1, 3}) {
    EXPECT_EQ(answers[other].error.value().code, ErrorCode::PermissionDenied);
    EXPECT_FALSE(answers[other].documents);
  }
}

TEST_F(AccessTest, AnUnknownKindOrTooLargeAWriteIsABadRequest) {
  // Built by hand so that the kind can be any number.
  const auto ofKind = [](int kind) {
    const Map mutation{{"kind", kind}, {"path", "UserData/u2/Notes/a"}, {"fields", Map{}}};
    return Attempt{Commit::kName, {{"deviceId", "d"}, {"writeId", NewDocumentId()}, {"mutations", Array{mutation}}}};
  };
  // Just over half the limit: one such field fits in a document and two do not.
  const std::string half(kMaxDocumentBytes / 2 + 10, 'x');
  // Stores the first half. The later merge of "b" is small enough by itself and is refused for the
  // size the document would reach.
  EXPECT_EQ(Try(Write(Merge, "UserData/u2/Notes/grown", {{"a", half}}), second.token), std::nullopt);
  // A body that cannot be read is refused for that only once the caller is known.
  ExpectRefused({ofKind(99),
                 ofKind(-5),
                 Write(Set, "UserData/u2/Notes/big", {{"x", half + half}}),
                 Write(Merge, "UserData/u2/Notes/grown", {{"b", half}}),
                 {Commit::kName, {{"deviceId", "d"}, {"writeId", "w"}, {"mutations", "x"}}},
                 {Read::kName, {{"interests", Array{5}}}}},
                ErrorCode::InvalidArgument);
  EXPECT_EQ(server.Field("UserData/u2/Notes/a", "secret"), 1);

  // Sent through the connection: a server that stops reading it says why, too, and goes on.
  const Response tooLong = FromValue<Response>(Decode(transport->Send(std::string(kMaxRequestBytes + 1, ' '))));
  // The request is one byte over the limit and holds only spaces, yet the reason given is its
  // size.
  EXPECT_EQ(tooLong.error.value().code, ErrorCode::InvalidArgument);
  EXPECT_THAT(tooLong.error->message, testing::HasSubstr("larger than the limit"));
  EXPECT_EQ(Try(Get("UserData/u2/Notes/a"), second.token), std::nullopt);

  // The device refuses it at once, rather than keep a write that can never go out.
  EXPECT_EQ(
      test::Refusal([&] { Await(Client().Documents().Document("UserData/u2/Notes/big").Set({{"x", half + half}})); }),
      ErrorCode::InvalidArgument);
}

TEST_F(AccessTest, GarbageGetsAnAnswerAndAMailedTokenIsNoSession) {
  // Empty text, a JSON value that is no object, an unknown operation and a field of the wrong
  // type: each gets a readable response instead of an exception out of Handle.
  for (const char* garbage : {"", "[]", R"({"op":"drop"})", R"({"op":"signIn","body":{"email":5}})"}) {
    EXPECT_EQ(FromValue<Response>(Decode(server->Handle(garbage))).error.value().code, ErrorCode::InvalidArgument)
        << garbage;
  }
  // The address comes first, since the verification mail needs one to go to.
  Call(*transport, first.token, ChangeEmail{"a@example.com"});
  Call(*transport, first.token, SendVerificationMail{});
  // The text after the link's last '=' is its token. It was issued for this very account, but it
  // serves the link alone and opens no session.
  EXPECT_EQ(Try(Get("UserData/u1"), Split(server.Mails().back().link, '=').back()), ErrorCode::Unauthenticated);
}

}  // namespace
}  // namespace orvessa::cloud
