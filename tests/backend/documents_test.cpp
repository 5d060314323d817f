/*
 * Drives the client library's document and storage calls, and in two tests the raw protocol
 * underneath, against a test server, and compares what a device reads, hears or is refused with
 * what the server holds. Most tests write through the client, move the connection with SetOffline
 * or RestartProcess, let pending work finish with Settle or Await, and then compare short text
 * forms of the snapshots. Listeners append to one shared list, so its order and length are part of
 * what is checked. Writing with server->Put or server->Delete goes round the client, which has to
 * learn of such changes from an answer.
 */
#include "platform/cloud/model/call.h"
#include "refusal.h"
#include "support/backend_test.h"

namespace orvessa::cloud {
namespace {

using test::Refusal;
using testing::ElementsAre;

class DocumentsTest : public test::BackendTest {
 protected:
  // The sign-in comes before every test body, and the paths below are fixed to "u1", so the tests
  // rely on this first account getting that id.
  DocumentsTest() { Await(Client().Auth().SignInAnonymously()); }

  static CollectionReference Notes() { return Client().Documents().Collection("UserData/u1/Notes"); }
  static DocumentReference Note(std::string_view id) { return Notes().Document(id); }

  // The suffix " cached" tells a local answer from a confirmed one, so one string comparison
  // checks both content and origin.
  static std::string Describe(const DocumentSnapshot& snapshot) {
    return (snapshot.Exists() ? ToJson(snapshot.Fields()) : "missing") + (snapshot.IsFromCache() ? " cached" : "");
  }
  // Joins the ids without a separator, which stays readable because the notes queried here have
  // one-letter ids: "acd" is three documents in that order, and " cached" alone is an empty local
  // result.
  static std::string Describe(const QuerySnapshot& snapshot) {
    std::string ids;
    for (const DocumentSnapshot& document : snapshot.documents) ids += document.Id();
    return ids + (snapshot.isFromCache ? " cached" : "");
  }
  template <class Target>
  static std::string Read(const Target& target, Source source = Source::Default) {
    return Describe(Await(target.Get(source)));
  }
  template <class Target>
  Subscription Record(const Target& target, MetadataChanges metadata = MetadataChanges::Exclude) {
    return target.Listen([this](const auto& snapshot) { heard.push_back(Describe(snapshot)); }, metadata);
  }

  // Filled from listener callbacks in order of arrival. ElementsAre compares the whole list, so a
  // snapshot too many fails a test just as a missing one does.
  std::vector<std::string> heard;
};

TEST_F(DocumentsTest, ABatchIsAppliedWholeOrNotAtAll) {
  // Sets a first and then updates the given note. With "b", which does not exist, the update fails
  // and must take the set of a with it; with "a", the update has to see the document that the same
  // batch has just made.
  const auto batch = [](std::string_view updated) {
    return Client()
        .Documents()
        .Batch()
        .Set(Note("a"), {{"at", FieldValue::ServerTimestamp}})
        .Update(Note(updated), {{"x.y", 1}})
        .Commit();
  };
  EXPECT_EQ(Refusal([&] { Await(batch("b")); }), ErrorCode::NotFound);
  EXPECT_EQ(Read(Note("a")), "missing");

  Await(batch("a"));
  EXPECT_EQ(server.Field("UserData/u1/Notes/a", "x.y"), 1);
  // Exact equality needs the server's timestamp and the test's clock to give the same instant, so
  // nothing that moves time may come between the commit and this line.
  EXPECT_EQ(server.Field("UserData/u1/Notes/a", "at"), Time::UtcNow());
}

TEST_F(DocumentsTest, ACommitIsAnsweredWithItsDocumentsAsTheyAreStoredNow) {
  using namespace protocol;
  const auto transport = server.NewTransport();
  const Session session = Call(*transport, "", SignInAnonymously{});
  const std::string user = "UserData/" + session.account.id;
  server->Put(user + "/Notes/old", {{"n", 1}, {"keep", "yes"}});
  server->Put(user + "/Notes/gone", {{"n", 2}});
  server->Put(user + "/Notes/again", {{"n", 6}});
  const DateTime day = DateTime::FromUtc({2026, 3, 1});
  // A new document changed again, one read from the store and merged, one deleted, a result that its jobs count, and
  // one deleted and made anew, which takes a new sequence.
  const Commit commit{"device",
                      "w1",
                      {{MutationKind::Set, user + "/Notes/new", {{"n", 3}, {"x", 0.5}, {"text", "a \"quote\""}}},
                       {MutationKind::Merge, user + "/Notes/old", {{"n", 4}}},
                       {MutationKind::Update, user + "/Notes/new", {{"at", FieldValue::ServerTimestamp}}},
                       {MutationKind::Delete, user + "/Notes/gone"},
                       {MutationKind::Set,
                        user + "/LevelResultLogs/r",
                        {{"startedAt", day},
                         {"finishedAt", day.AddSeconds(60)},
                         {"playtime", 55.0},
                         {"status", "Success"},
                         {"level", Map{{"levelId", "climb_1"}}}}},
                       {MutationKind::Delete, user + "/Notes/again"},
                       {MutationKind::Set, user + "/Notes/again", {{"n", 7}}}}};
  // Reads the documents back one call at a time, in the order of the mutations. Seven mutations
  // give six entries, as the deleted "gone" has no document. "new" and "again" stand twice, both
  // times in their final state, even for the mutation that deleted "again".
  const auto stored = [&] {
    Commit::Reply documents;
    for (const std::string id :
         {"Notes/new", "Notes/old", "Notes/new", "LevelResultLogs/r", "Notes/again", "Notes/again"}) {
      const auto answers = Call(*transport, session.token, protocol::Read{{{Selection::OfDocument(user + "/" + id)}}});
      documents.push_back(answers.at(0).documents.value().at(0));
    }
    return documents;
  };
  const Commit::Reply first = Call(*transport, session.token, commit);
  EXPECT_EQ(first, stored());
  // The merge replaces n, 1 becoming 4, and leaves "keep" alone, so the answer has to hold the
  // merged document and not just the fields sent.
  EXPECT_EQ(first.at(1).fields, (Map{{"keep", "yes"}, {"n", 4}}));
  // A repeat changes nothing, and is answered with the documents as they are.
  server->Put(user + "/Notes/old", {{"n", 5}});
  EXPECT_EQ(Call(*transport, session.token, commit), stored());
}

TEST_F(DocumentsTest, AReadIsAnsweredInTheFormThatADeviceReadsInOnePass) {
  using namespace protocol;
  // Paths written as they stand, and one of them written escaped among them.
  for (const std::string_view oddId : {"r1", "r\"1\xC3\xA9"}) {
    // Each round signs in anew to get a collection of its own. In a shared one the second round
    // would also find the first round's r1, four documents instead of three.
    const auto transport = server.NewTransport();
    const Session session = Call(*transport, "", SignInAnonymously{});
    const std::string results = "UserData/" + session.account.id + "/LevelResultLogs";
    const DateTime day = DateTime::FromUtc({2026, 3, 1});
    for (int index = 0; index < 3; ++index) {
      server->Put(results + "/" + (index == 1 ? std::string(oddId) : fmt::format("r{}", index)),
                  {{"startedAt", day.AddSeconds(index)},
                   {"score", 0.25 * index},
                   {"text", "\"quoted\" \xC3\xA9"},
                   {"metrics", Array(2, Map{{"metricId", "m"}, {"rawScore", 12.25}})}});
    }
    // The start times are day plus 0, 1 and 2 seconds, so the inclusive comparison takes in all
    // three results.
    const Selection week{.collection = results, .filters = {{"startedAt", Comparison::GreaterOrEqual, day}}};
    const std::int64_t version = CallEncoded(*transport, session.token, protocol::Read{{{week}}}).at(0).version;
    // Two interests, one of them already known.
    const std::string answer = transport->Send(Encode(ToFields(Request{
        std::string(protocol::Read::kName), session.token, ToFields(protocol::Read{{{week}, {week, version}}})})));
    // The device reads an answer of paths written as they stand in one pass, and any other the general way.
    const auto plain = ReadPlainEncodedAnswers(answer);
    // Being read in one pass is demanded for the plain id alone. For the escaped one it is
    // optional, but if it succeeds it must agree with the general way.
    if (oddId == "r1") ASSERT_TRUE(plain) << answer;
    const auto whole =
        FromValue<std::vector<EncodedAnswer>>(DecodeKeeping(answer, kDocumentFields).AsMap().at("result"));
    if (plain) EXPECT_EQ(Encode(ToValue(*plain)), Encode(ToValue(whole)));
    ASSERT_EQ(whole.size(), 2u);
    ASSERT_EQ(whole.at(0).documents.value().size(), 3u);
    EXPECT_EQ(whole.at(0).documents->at(1).path, results + "/" + std::string(oddId));
    EXPECT_GT(whole.at(0).documents->at(1).sequence, whole.at(0).documents->at(0).sequence);
    EXPECT_GT(whole.at(0).documents->at(2).sequence, whole.at(0).documents->at(1).sequence);
    // The second interest carried the current version, so its answer comes without documents,
    // which is not the same as an empty list.
    EXPECT_FALSE(whole.at(1).documents);
    // The fields were kept in encoded form while the answer around them was decoded, hence the
    // second Decode here.
    EXPECT_EQ(Decode(whole.at(0).documents->at(2).fields).AsMap().at("text"), "\"quoted\" \xC3\xA9");
  }
}

TEST_F(DocumentsTest, OfflineWritesShowAtOnceSurviveARestartAndArriveInOrder) {
  Await(Note("a").Set({{"n", 1}, {"keep", true}}));
  Await(Note("b").Set({{"n", 2}}));
  SetOffline(true);
  const Task<> waiting = Note("a").Update("n", 9);
  // The timestamp is the server's to give, so until the write arrives the field reads as null, and
  // the merge that follows leaves it so.
  Note("c").Set({{"n", 3}, {"at", FieldValue::ServerTimestamp}});
  Note("c").Merge({{"n", 4}});
  Note("b").Delete();
  Settle();
  EXPECT_FALSE(waiting.IsDone());
  Note("d").Set({{"n", 0}});  // Not even a frame passes before the app ends.
  RestartProcess();

  EXPECT_EQ(Read(Note("a")), R"({"keep":true,"n":9} cached)");
  EXPECT_EQ(Read(Note("b")), "missing cached");
  EXPECT_EQ(Read(Note("c")), R"({"at":null,"n":4} cached)");
  // Locally n is 9 in a, 4 in c and 0 in d, and b is deleted. The filter drops d, and the rest are
  // ordered by n, so the limit of one leaves c and not a.
  EXPECT_EQ(Read(Notes().Where("n", Comparison::Greater, 0).Limit(1)), "c cached");
  // Offline, a deleted note such as b is known to be missing, but about a note never read or
  // written the cache can say nothing, so the read fails instead of answering "missing".
  EXPECT_EQ(Refusal([] { Read(Note("never seen")); }), ErrorCode::Unavailable);

  SetOffline(false);
  Settle();
  EXPECT_EQ(server->Dump("UserData/u1/Notes").size(), 3u);
  EXPECT_EQ(Read(Notes().OrderByDescending("n")), "acd");
}

TEST_F(DocumentsTest, TheCacheFollowsWhatTheBackendLastAnswered) {
  for (const char* id : {"a", "b", "c"}) server->Put(Note(id).Path(), {{"id", id}});
  EXPECT_EQ(Read(Notes()), "abc");
  EXPECT_EQ(Read(Note("z")), "missing");
  server->Delete(Note("a").Path());
  server->Delete(Note("b").Path());
  EXPECT_EQ(Read(Notes(), Source::Cache), "abc cached");
  // With a limit of one, the answer c shows that nothing sorts before it. The cache must therefore
  // drop a and b too, though the answer does not name them.
  EXPECT_EQ(Read(Notes().Limit(1)), "c");
  EXPECT_EQ(Read(Notes(), Source::Cache), "c cached");
  EXPECT_EQ(Read(Note("z"), Source::Cache), "missing cached");

  Await(Client().Documents().ClearPersistence());
  EXPECT_EQ(Read(Notes(), Source::Cache), " cached");
  // The documents have been in use by now, and settings are refused from then on. The next test
  // configures right after a restart, before its first read.
  EXPECT_EQ(Refusal([] { Client().Documents().Configure({}); }), ErrorCode::FailedPrecondition);
}

TEST_F(DocumentsTest, WithoutPersistenceNothingReadStaysOnDisk) {
  // Written under the default settings, so the restarted app also has to get rid of what the
  // earlier run left on disk.
  Await(Note("a").Set({}));
  RestartProcess();
  Client().Documents().Configure({.persistenceEnabled = false, .sizeBytes = 0});
  EXPECT_EQ(Read(Note("a")), "{}");
  EXPECT_FALSE(exists(dataFolder.Path() / "cloud/cache.db"));
}

TEST_F(DocumentsTest, AListenerHearsContentChangesOnlyAndNeverAtOnce) {
  Subscription listener = Record(Note("a"));
  EXPECT_TRUE(heard.empty());
  Settle();
  server->Put(Note("a").Path(), {{"n", 1}});
  Settle();
  Await(Note("a").Set({{"n", 1}}));
  SetOffline(true);
  Settle();
  Note("a").Update("n", 2);
  Settle();
  SetOffline(false);
  Settle();
  listener.Cancel();
  Await(Note("a").Delete());
  // Setting equal content, going offline and coming back change no content and add no entry. The
  // deletion comes after Cancel and is not heard either.
  EXPECT_THAT(heard, ElementsAre("missing", R"({"n":1})", R"({"n":2} cached)"));
}

TEST_F(DocumentsTest, AQueryListenerFollowsItsFilterAndCanAskForConfirmation) {
  Await(Note("a").Set({{"plan", Map{{"id", "p"}}}}));
  SetOffline(true);
  const Subscription listener = Record(Notes().WhereEqualTo("plan.id", "p"), MetadataChanges::Include);
  Settle();
  SetOffline(false);
  Settle();
  Await(Note("b").Set({{"plan", Map{{"id", "other"}}}}));
  Await(Note("b").Update("plan.id", "p"));
  Await(Note("a").Update("plan", FieldValue::Delete));
  // Including metadata makes the reconnection audible: "a" follows "a cached" with the same
  // content. Creating b with another plan adds nothing, its update brings it in, and a leaves when
  // its plan is deleted.
  EXPECT_THAT(heard, ElementsAre("a cached", "a", "ab", "b"));
}

TEST_F(DocumentsTest, ASnapshotNeverUndoesALaterWriteOfTheSameApp) {
  const Subscription writer = Note("a").Listen([](const DocumentSnapshot&) { Note("b").Set({{"n", 2}}); });
  const Subscription listener = Record(Note("b"));
  Settle();
  // The write to b is made inside the callback for a. "missing", the state before that write, must
  // not reach the listener after it, and the new value is heard once.
  EXPECT_THAT(heard, ElementsAre(R"({"n":2})"));
}

TEST_F(DocumentsTest, ARefusedOfflineWriteIsUndoneAndHoldsUpNoOther) {
  const DocumentReference user = Client().Documents().Document("UserData/u1");
  const Subscription listener =
      user.Listen([&](const DocumentSnapshot& now) { heard.push_back(now.Find("accessRole")->AsString()); });
  Settle();
  SetOffline(true);
  const Task<> refused = user.Update("accessRole", "Developer");
  const Task<> accepted = Note("a").Set({});
  Settle();
  SetOffline(false);
  EXPECT_EQ(Refusal([&] { Await(refused); }), ErrorCode::PermissionDenied);
  Await(accepted);
  // The update shows at once while offline, and the refusal brings the old value back as a further
  // snapshot. The note queued behind it is still delivered.
  EXPECT_THAT(heard, ElementsAre("User", "Developer", "User"));
}

TEST_F(DocumentsTest, FilesGoUpAndDownAndFailAsStorageErrors) {
  // The length is given because the content starts with a zero byte, at which a plain C string
  // would end.
  const std::string content("\0\xff binary", 9);
  // Nothing here creates the folder "down", so the download has to.
  const auto local = dataFolder.Path() / "a.bin", copy = dataFolder.Path() / "down/b.bin";
  WriteFileAtomically(local, content);
  // The slashes around "u1" must not count, as the download below names the same file as
  // user_data/u1/a.bin.
  const StorageReference folder = Client().Storage().Root().Child("user_data").Child("/u1/");
  Await(folder.Child("a.bin").PutFile("file://" + local.string()));
  Await(Client().Storage().GetReferenceFromUrl("gs://orvessa/user_data/u1/a.bin").GetFile(copy));
  EXPECT_EQ(ReadFile(copy), content);

  EXPECT_THROW(Await(folder.Child("missing").GetFile(copy)), StorageError);
  // A failed download leaves the file already at its destination untouched.
  EXPECT_EQ(ReadFile(copy), content);
  // A missing local file is reported as a system error, apart from the failures of the storage
  // itself.
  EXPECT_THROW(Await(folder.Child("b").PutFile(dataFolder.Path() / "none")), std::system_error);
  EXPECT_THROW(Client().Storage().GetReferenceFromUrl("https://orvessa/a"), StorageError);
  SetOffline(true);
  EXPECT_THROW(Await(folder.Child("a.bin").PutFile(local)), StorageError);
}

TEST_F(DocumentsTest, HandlesOutliveTheirClientHarmlessly) {
  const DocumentReference note = Note("a");
  Subscription listener = Record(note);
  // The note and the listener now belong to a client that is gone. Cancelling must do no harm, and
  // new calls must end with an error instead of waiting forever.
  RestartProcess();
  listener.Cancel();
  EXPECT_EQ(Refusal([&] { Await(note.Get()); }), ErrorCode::Unavailable);
  EXPECT_EQ(Refusal([&] { Await(note.Delete()); }), ErrorCode::Unavailable);
}

}  // namespace
}  // namespace orvessa::cloud
