#include <atomic>
#include <thread>

#include "backend/store/postgresql_trees.h"
#include "platform/cloud/model/call.h"
#include "platform/postgresql/database.h"
#include "refusal.h"
#include "support/backend_test.h"

namespace orvessa::cloud {
namespace {

using backend::Accounts;
using test::Refusal;

constexpr const char* kEmail = "dana@example.com";
constexpr const char* kPassword = "Correct7horse";

class AccountsTest : public test::BackendTest {
 protected:
  AccountsTest() { Await(Auth().SignInAnonymously()); }

  static cloud::Auth Auth() { return Client().Auth(); }
  static std::optional<ErrorCode> SignIn(std::string password, std::string email = kEmail) {
    return Refusal([&] { Await(Auth().SignInWithEmailAndPassword(email, password)); });
  }
  const std::string& LastLink() const { return server.Mails().back().link; }
};

TEST_F(AccountsTest, SignUpKeepsTheIdAndIsRememberedOffline) {
  EXPECT_EQ(server.Field("UserData/u1", "accessRole"), "User");
  Await(Auth().UpdateEmail(" Dana@Example.com"));
  Await(Auth().SendEmailVerification());
  server->FollowLink(LastLink());
  EXPECT_EQ(Refusal([&] { server->FollowLink(LastLink()); }), ErrorCode::NotFound);
  EXPECT_FALSE(Auth().CurrentUser()->isEmailVerified);
  Await(Auth().Reload());
  EXPECT_TRUE(Auth().CurrentUser()->isEmailVerified);
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));

  SetOffline(true);
  RestartProcess();
  EXPECT_EQ(Auth().CurrentUser(),
            (Account{.id = "u1", .email = kEmail, .isAnonymous = false, .isEmailVerified = true}));
  Auth().SignOut();
  EXPECT_FALSE(Auth().CurrentUser());
  RestartProcess();
  EXPECT_FALSE(Auth().CurrentUser());
  EXPECT_EQ(SignIn(kPassword), ErrorCode::Unavailable);
}

TEST_F(AccountsTest, RefusalsTellTheirReason) {
  const auto link = [](const char* email, const char* password) {
    return Refusal([&] { Await(Auth().LinkWithEmailAndPassword(email, password)); });
  };
  EXPECT_EQ(link("dana@", kPassword), ErrorCode::InvalidEmail);
  EXPECT_EQ(link(kEmail, "short"), ErrorCode::WeakPassword);
  EXPECT_EQ(server->ListAccounts().at(0).email, "");
  EXPECT_EQ(link(kEmail, kPassword), std::nullopt);
  EXPECT_EQ(link(kEmail, "Another8pass"), ErrorCode::FailedPrecondition);
  for (int i = 0; i < 5; ++i) Await(Auth().SendEmailVerification());
  EXPECT_EQ(Refusal([] { Await(Auth().SendEmailVerification()); }), ErrorCode::TooManyRequests);

  Await(Auth().SignInAnonymously());
  EXPECT_EQ(link("DANA@example.com", kPassword), ErrorCode::EmailAlreadyInUse);
  EXPECT_EQ(SignIn(kPassword, "nobody@example.com"), ErrorCode::WrongPassword);
  EXPECT_EQ(SignIn(kPassword, "' OR 1=1 --"), ErrorCode::WrongPassword);
  EXPECT_EQ(SignIn("", ""), ErrorCode::WrongPassword);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SignIn("guess"), ErrorCode::WrongPassword);
  EXPECT_EQ(SignIn(kPassword), ErrorCode::TooManyRequests) << "the address waits after five failures";
  EXPECT_EQ(Auth().CurrentUser()->id, "u2");
  Step(1, 2);
  EXPECT_EQ(SignIn(kPassword), std::nullopt);
  EXPECT_EQ(Auth().CurrentUser()->id, "u1");
}

/// Sends requests as the client at one network address would.
class FromAddress : public Transport {
 public:
  FromAddress(backend::Backend& backend, std::string address) : backend_(backend), address_(std::move(address)) {}
  std::string Send(const std::string& request) override { return backend_.Serve(request, address_).body; }

 private:
  backend::Backend& backend_;
  std::string address_;
};

TEST(SignInLimitsTest, EveryBackendOfOneStoreCountsTheSameFailures) {
  // Two backends on one store, each with limits of its own, as two servers on one database.
  const auto schema = test::ScratchSchema::FromEnvironment();
  const TemporaryFolder folder;
  const auto open = [&] {
    return std::make_unique<backend::Backend>(
        schema ? backend::OpenPostgresqlStore(schema->Conninfo()) : backend::OpenSqliteStore(folder.Path() / "b.db"),
        std::make_shared<backend::Outbox>(folder.Path() / "outbox"), backend::BackendOptions{.passwordCost = 4});
  };
  const auto one = open(), two = open();
  FromAddress first(*one, "203.0.113.7"), second(*two, "203.0.113.7");
  const auto signIn = [](Transport& from) {
    return Refusal([&] { Call(from, "", protocol::SignIn{kEmail, "guess"}); });
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(signIn(i % 2 == 0 ? first : second), ErrorCode::WrongPassword) << i;
  EXPECT_EQ(signIn(first), ErrorCode::TooManyRequests);
  EXPECT_EQ(signIn(second), ErrorCode::TooManyRequests);
}

TEST(SignInLimitsTest, AttemptsSentSideBySideAreJudgedAsIfSentOneAfterAnother) {
  const auto schema = test::ScratchSchema::FromEnvironment();
  const TemporaryFolder folder;
  const auto store =
      schema ? backend::OpenPostgresqlStore(schema->Conninfo()) : backend::OpenSqliteStore(folder.Path() / "b.db");
  backend::SignInLimits limits(8, 8);
  const DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
  const auto turn = [&](const char* client, const char* address) {
    return Refusal([&] { (void)limits.RequireTurn(*store, client, address, now); });
  };
  {
    // Within the free failures, devices behind one address sign in at once, as a clinic's do.
    std::vector<backend::SignInLimits::Turn> clinic;
    for (int i = 0; i < 4; ++i) clinic.push_back(limits.RequireTurn(*store, "198.51.100.2", kEmail, now));
  }
  for (int i = 0; i < 3; ++i) limits.CountFailure(*store, "203.0.113.7", kEmail, now);
  {
    // Two more failures at the address would make the next attempt wait: a third judged beside them would not have.
    const auto first = limits.RequireTurn(*store, "203.0.113.7", kEmail, now);
    const auto second = limits.RequireTurn(*store, "203.0.113.8", kEmail, now);
    EXPECT_EQ(turn("203.0.113.9", kEmail), ErrorCode::TooManyRequests);
    EXPECT_EQ(turn("203.0.113.9", "other@example.com"), std::nullopt) << "another address is not held up";
  }
  EXPECT_EQ(turn("203.0.113.9", kEmail), std::nullopt) << "judged, the attempts hold up nobody";
  // Once a wait has begun, an attempt let in after it holds up another that comes meanwhile.
  limits.CountFailure(*store, "203.0.113.7", kEmail, now);
  limits.CountFailure(*store, "203.0.113.7", kEmail, now);
  const DateTime later = now.AddSeconds(2);
  const auto judged = limits.RequireTurn(*store, "192.0.2.1", kEmail, later);
  EXPECT_EQ(Refusal([&] { (void)limits.RequireTurn(*store, "192.0.2.2", kEmail, later); }), ErrorCode::TooManyRequests);
}

TEST_F(AccountsTest, FailedSignInsSlowTheGuesserFarMoreThanTheOwner) {
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));
  FromAddress guesser(*server, "203.0.113.7"), owner(*server, "198.51.100.2");
  const auto signIn = [](Transport& from, const std::string& password, const std::string& email = kEmail) {
    return Refusal([&] { Call(from, "", protocol::SignIn{email, password}); });
  };

  for (int i = 0; i < 5; ++i) EXPECT_EQ(signIn(guesser, "guess"), ErrorCode::WrongPassword) << i;
  // Now the address waits a second after each failure, then two, four, ... up to a minute; early tries are not judged.
  EXPECT_EQ(signIn(guesser, kPassword), ErrorCode::TooManyRequests);
  EXPECT_EQ(signIn(owner, kPassword), ErrorCode::TooManyRequests);
  Step(1, 1.1);
  EXPECT_EQ(signIn(guesser, "guess"), ErrorCode::WrongPassword);
  EXPECT_EQ(signIn(owner, kPassword), ErrorCode::TooManyRequests);
  // A guesser who keeps at it as fast as it is let.
  double guessed = 0;
  for (int i = 0; i < 20; ++i) {
    while (signIn(guesser, "guess") == ErrorCode::TooManyRequests) {
      Step(1, 10);
      guessed += 10;
    }
  }
  EXPECT_GT(guessed, 20 * 60) << "twenty more guesses took the guesser more than a minute each";
  // The owner, trying just after a guess, waits a minute at most.
  EXPECT_EQ(signIn(owner, kPassword), ErrorCode::TooManyRequests);
  Step(1, 61);
  EXPECT_EQ(signIn(owner, kPassword), std::nullopt);
  EXPECT_EQ(signIn(owner, kPassword), std::nullopt) << "the owner's success forgot the address's failures";
  // The guesser's own address still waits, at any e-mail address, known or not.
  EXPECT_EQ(signIn(guesser, kPassword), ErrorCode::TooManyRequests);
  EXPECT_EQ(signIn(guesser, "guess", "nobody@example.com"), ErrorCode::TooManyRequests);

  // A client's limit holds across the addresses it tries, whether or not they have accounts.
  FromAddress spreader(*server, "192.0.2.9");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(signIn(spreader, "guess", fmt::format("someone{}@example.com", i % 4)), ErrorCode::WrongPassword) << i;
  }
  EXPECT_EQ(signIn(spreader, "guess", "someone.else@example.com"), ErrorCode::TooManyRequests);
  EXPECT_EQ(signIn(owner, kPassword), std::nullopt) << "others are not slowed by it";
  // A mailed reset proves the owner, and the address's wait ends with it.
  FromAddress another(*server, "203.0.113.8");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(signIn(another, "guess"), ErrorCode::WrongPassword);
  EXPECT_EQ(signIn(owner, kPassword), ErrorCode::TooManyRequests);
  Await(Auth().SendPasswordResetEmail(kEmail));
  server->FollowLink(LastLink(), "Another8pass");
  EXPECT_EQ(signIn(owner, "Another8pass"), std::nullopt);
}

TEST_F(AccountsTest, ALinkServesItsOwnAddressAndPurposeOnlyAndExpires) {
  Await(Auth().UpdateEmail("mine@example.com"));
  Await(Auth().SendEmailVerification());
  EXPECT_EQ(Refusal([&] { server->FollowLink(ReplaceAll(LastLink(), "verify-email", "reset-password"), kPassword); }),
            ErrorCode::NotFound);
  Await(Auth().UpdateEmail("victim@example.com"));
  EXPECT_EQ(Refusal([&] { server->FollowLink(LastLink()); }), ErrorCode::NotFound);

  Await(Auth().SendPasswordResetEmail("victim@example.com"));
  Step(1, 3601);
  EXPECT_EQ(Refusal([&] { server->FollowLink(LastLink(), kPassword); }), ErrorCode::NotFound);
  Await(Auth().SendPasswordResetEmail("nobody@example.com"));
  EXPECT_EQ(server.Mails().size(), 3u);  // With the notice to the first address.
}

TEST_F(AccountsTest, AResetEndsEverySessionButLosesNoWaitingWrite) {
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));
  Await(Auth().SendPasswordResetEmail(kEmail));
  server->FollowLink(LastLink(), "Brand9new");
  const Task<> write = Client().Documents().Document("UserData/u1/Notes/a").Set({});
  Settle();
  EXPECT_FALSE(Auth().CurrentUser());
  EXPECT_FALSE(server->Get("UserData/u1/Notes/a"));

  EXPECT_EQ(SignIn(kPassword), ErrorCode::WrongPassword);
  EXPECT_EQ(SignIn("Brand9new"), std::nullopt);
  Await(write);
}

TEST_F(AccountsTest, AnEndedSessionIsKnownAfterARestartAndItsWritesGoOutAtItsNextSignIn) {
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));
  Await(Auth().SendPasswordResetEmail(kEmail));
  SetOffline(true);
  Client().Documents().Document("UserData/u1/Notes/a").Set({});
  server->FollowLink(LastLink(), "Brand9new");
  RestartProcess();
  EXPECT_FALSE(Auth().EndedSession());
  SetOffline(false);
  EXPECT_EQ(Refusal([] { Await(Client().Documents().Document("UserData/u1").Get()); }), ErrorCode::Unauthenticated);
  EXPECT_EQ(Auth().EndedSession()->email, kEmail);

  RestartProcess();
  EXPECT_FALSE(Auth().CurrentUser());
  EXPECT_EQ(Auth().EndedSession()->id, "u1");
  // Another account may use the device meanwhile.
  Await(Auth().SignInAnonymously());
  Await(Client().Documents().Document("UserData/u2/Notes/b").Set({}));
  EXPECT_FALSE(server->Get("UserData/u1/Notes/a"));
  EXPECT_EQ(Auth().EndedSession()->id, "u1");

  EXPECT_EQ(SignIn("Brand9new"), std::nullopt);
  Settle();
  EXPECT_TRUE(server->Get("UserData/u1/Notes/a"));
  EXPECT_FALSE(Auth().EndedSession());
  RestartProcess();
  EXPECT_FALSE(Auth().EndedSession());
}

TEST_F(AccountsTest, TheNextAccountOnADeviceSeesAndSendsNothingOfTheLast) {
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));
  const CollectionReference notes = Client().Documents().Collection("UserData/u1/Notes");
  Await(notes.Document("sent").Set({}));
  int snapshots = 0;
  const Subscription listener = notes.Listen([&](const QuerySnapshot&) { ++snapshots; });
  SetOffline(true);
  notes.Document("waiting").Set({});
  Auth().SignOut();
  Client().Dispose();
  Settle();
  SetOffline(false);
  snapshots = 0;

  Await(Auth().SignInAnonymously());
  server->Put("UserData/u1/Notes/later", {});
  Settle();
  EXPECT_EQ(snapshots, 0);
  EXPECT_TRUE(Await(notes.Get(Source::Cache)).documents.empty());
  EXPECT_FALSE(server->Get("UserData/u1/Notes/waiting"));

  EXPECT_EQ(SignIn(kPassword), std::nullopt);
  EXPECT_TRUE(server->Get("UserData/u1/Notes/waiting"));
}

TEST_F(AccountsTest, AChangeOfAddressNeedsThePasswordTellsTheOldAddressAndEndsOtherSessions) {
  Await(Auth().LinkWithEmailAndPassword(kEmail, kPassword));
  const auto tablet = server.NewTransport();
  const protocol::Session other = Call(*tablet, "", protocol::SignIn{kEmail, kPassword});
  const auto change = [](const char* password) {
    return Refusal([&] { Await(Auth().UpdateEmail("new@example.com", password)); });
  };
  EXPECT_EQ(change(""), ErrorCode::WrongPassword);
  EXPECT_EQ(change("Stolen1token"), ErrorCode::WrongPassword);
  EXPECT_EQ(server->ListAccounts().at(0).email, kEmail);
  EXPECT_EQ(change(kPassword), std::nullopt);

  EXPECT_EQ(server->ListAccounts().at(0).email, "new@example.com");
  EXPECT_EQ(server.Mails().back().to, kEmail);
  EXPECT_THAT(server.Mails().back().subject, testing::HasSubstr("changed to new@example.com"));
  for (const std::string& token : {other.token, other.refreshToken}) {
    EXPECT_EQ(Refusal([&] { Call(*tablet, token, protocol::GetAccount{}); }), ErrorCode::Unauthenticated);
    EXPECT_EQ(Refusal([&] { Call(*tablet, "", protocol::RenewSession{token}); }), ErrorCode::Unauthenticated);
  }
  Await(Auth().Reload());
  EXPECT_EQ(Auth().CurrentUser()->email, "new@example.com");

  // Guessing here counts as guessing at the sign-in.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(change("guess"), ErrorCode::WrongPassword);
  EXPECT_EQ(change(kPassword), ErrorCode::TooManyRequests);
  EXPECT_EQ(SignIn(kPassword, "new@example.com"), ErrorCode::TooManyRequests);
}

/// A signed-in device's read waits for the store once: its session goes with the read, and is still checked there, so
/// that a session that ended is refused at once.
TEST_F(AccountsTest, ARequestOfASignedInDeviceIsOneTripOfAStoreFarAway) {
  if (!std::getenv("ORVESSA_TEST_STORE")) GTEST_SKIP() << "only a store far away makes trips";
  const auto device = server.NewTransport();
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  const protocol::Read notes{{{Selection{.collection = "UserData/" + session.account.id + "/Notes"}}}};
  const auto trips = [&](const auto& request) {
    const std::uint64_t before = postgresql::RoundTrips();
    Call(*device, session.token, request);
    return postgresql::RoundTrips() - before;
  };
  // Each statement is prepared on the store's connection at its first use, a trip of its own.
  trips(protocol::GetAccount{});
  trips(notes);
  EXPECT_EQ(trips(protocol::GetAccount{}), 1u);
  EXPECT_EQ(trips(notes), 1u);

  Call(*device, session.token, protocol::SignOut{});
  EXPECT_EQ(Refusal([&] { Call(*device, session.token, notes); }), ErrorCode::Unauthenticated);
  EXPECT_EQ(Refusal([&] { Call(*device, session.token, protocol::GetAccount{}); }), ErrorCode::Unauthenticated);
}

/// A signed-in device's new result waits for the store once: the process knows the documents that its jobs read, as it
/// wrote them, and the result's place is new, so it takes them so, and the receipt as new, and the trip of the commit
/// makes sure of all that. A repeat of it is done again asking (the receipt, with the result's place and all that its
/// jobs read, then the commit), and changes nothing.
TEST_F(AccountsTest, AResultOfASignedInDeviceIsOneTripOfAStoreFarAway) {
  if (!std::getenv("ORVESSA_TEST_STORE")) GTEST_SKIP() << "only a store far away makes trips";
  const auto device = server.NewTransport();
  const protocol::Session session = Call(*device, "", protocol::SignInAnonymously{});
  const DateTime now = DateTime::FromUtc({2026, 3, 2, 9});
  const auto result = [&](int index) {
    return Mutation{MutationKind::Set,
                    fmt::format("UserData/{}/LevelResultLogs/r{}", session.account.id, index),
                    {{"level", Map{{"levelId", "climb_1"}, {"modeId", "mode_climbing2"}}},
                     {"status", "Success"},
                     {"stars", 2},
                     {"playtime", 30.0},
                     {"finishedAt", now.AddSeconds(index)}}};
  };
  const auto trips = [&](const std::string& writeId, int index) {
    const std::uint64_t before = postgresql::RoundTrips();
    Call(*device, session.token, protocol::Commit{"device", writeId, {result(index)}});
    return postgresql::RoundTrips() - before;
  };
  // Each statement is prepared on the store's connection at its first use, a trip of its own; the jobs' documents are
  // made by the first result.
  trips("w0", 0);
  trips("w1", 1);
  EXPECT_EQ(trips("w2", 2), 1u);
  const std::string progress = "UserData/" + session.account.id + "/Progress/BasicProgress";
  const std::optional<Map> counted = server->Get(progress);
  ASSERT_TRUE(counted);
  trips("w2", 2);
  // The trip that found the receipt stored, the rollback, and the two of the repeat asking.
  EXPECT_EQ(trips("w2", 2), 4u);
  EXPECT_EQ(server->Get(progress), counted);
}

TEST_F(AccountsTest, AccessExpiresAndEachRefreshTokenWorksOnce) {
  const auto transport = server.NewTransport();
  const auto account = [&](const std::string& token) {
    return Refusal([&] { Call(*transport, token, protocol::GetAccount{}); });
  };
  const auto renew = [&](const std::string& refreshToken) {
    return Call(*transport, "", protocol::RenewSession{refreshToken});
  };
  const protocol::Session first = Call(*transport, "", protocol::SignInAnonymously{});
  EXPECT_EQ(account(first.token), std::nullopt);
  Step(1, Accounts::kAccessSeconds + 1);
  EXPECT_EQ(account(first.token), ErrorCode::SessionExpired);

  const protocol::Session second = renew(first.refreshToken);
  EXPECT_EQ(second.account.id, first.account.id);
  EXPECT_EQ(account(second.token), std::nullopt);
  EXPECT_EQ(account(first.token), ErrorCode::Unauthenticated);
  // The device may not have heard the answer, so the last token works again while its successor is unused.
  const protocol::Session third = renew(first.refreshToken);
  EXPECT_EQ(account(second.token), ErrorCode::Unauthenticated);
  const protocol::Session fourth = renew(third.refreshToken);
  EXPECT_EQ(account(fourth.token), std::nullopt);

  // A copy used after its holder moved on ends the session for both.
  for (const std::string& copied : {first.refreshToken, second.refreshToken}) {
    EXPECT_EQ(Refusal([&] { renew(copied); }), ErrorCode::Unauthenticated);
    EXPECT_EQ(account(fourth.token), ErrorCode::Unauthenticated);
    EXPECT_EQ(Refusal([&] { renew(fourth.refreshToken); }), ErrorCode::Unauthenticated);
  }

  // Whoever holds the pair that a repeat replaced, the device or a copier, ends the session for both on using it,
  // rather than leaving the other holder alone inside.
  const protocol::Session taken = Call(*transport, "", protocol::SignInAnonymously{});
  const protocol::Session heard = renew(taken.refreshToken);
  const protocol::Session repeated = renew(taken.refreshToken);
  EXPECT_EQ(Refusal([&] { renew(heard.refreshToken); }), ErrorCode::Unauthenticated);
  EXPECT_EQ(account(repeated.token), ErrorCode::Unauthenticated);
  EXPECT_EQ(Refusal([&] { renew(repeated.refreshToken); }), ErrorCode::Unauthenticated);

  // Signing out ends the refresh token too, also once access has expired.
  const protocol::Session later = Call(*transport, "", protocol::SignInAnonymously{});
  Step(1, Accounts::kAccessSeconds + 1);
  Call(*transport, later.token, protocol::SignOut{});
  EXPECT_EQ(Refusal([&] { renew(later.refreshToken); }), ErrorCode::Unauthenticated);
}

TEST_F(AccountsTest, AnAnonymousDeviceRenewsByItselfAlsoAfterWeeksOffline) {
  const auto note = [] { return Client().Documents().Document("UserData/u1/Notes/a"); };
  Step(1, Accounts::kAccessSeconds + 1);
  Await(note().Set({{"n", 1}}));
  SetOffline(true);
  note().Set({{"n", 2}});
  RestartProcess();
  Step(1, 30 * 24 * 3600);
  note().Update("n", 3);
  RestartProcess();
  SetOffline(false);
  EXPECT_FALSE(Await(note().Get()).IsFromCache());
  EXPECT_EQ(server.Field("UserData/u1/Notes/a", "n"), 3);
  EXPECT_EQ(Auth().CurrentUser()->id, "u1");
  EXPECT_EQ(server->ListAccounts().size(), 1u);
}

TEST_F(AccountsTest, ARequestedDeletionErasesThatAccountAlone) {
  for (const std::string id : {"u1", "u10"}) {
    server->Put("UserData/" + id + "/Notes/a", {});
    server->PutFile("user_data/" + id + "/a.bin", "x");
  }
  Await(Client().Documents().Document("RequestUserDeletion/u1").Set({{"createdAt", FieldValue::ServerTimestamp}}));
  EXPECT_THAT(server->DeleteRequestedAccounts(), testing::ElementsAre("u1"));
  EXPECT_THAT(server->Dump("UserData"), testing::ElementsAre(testing::Key("UserData/u10/Notes/a")));
  EXPECT_THAT(server->ListFiles(), testing::ElementsAre("user_data/u10/a.bin"));
  EXPECT_EQ(Refusal([] { Await(Auth().Reload()); }), ErrorCode::Unauthenticated);
}

/// The deleter lists the requests under the collection's lock, while each request lies in its account's tree: a user
/// who withdraws the request in a transaction that holds the account's lock, and commits once the deleter has listed
/// it and waits for that lock, keeps the account, which is not told as deleted.
TEST(RequestedDeletionTest, AWithdrawalThatCommitsWhileTheDeleterWaitsForTheAccountKeepsIt) {
  using namespace std::chrono_literals;
  const auto schema = test::ScratchSchema::FromEnvironment();
  if (!schema) GTEST_SKIP() << "for PostgreSQL, whose writers of different trees go on side by side";
  const TemporaryFolder folder;
  backend::Backend deleter(backend::OpenPostgresqlStore(schema->Conninfo()),
                           std::make_shared<backend::Outbox>(folder.Path() / "outbox"), {});
  const auto user = backend::OpenPostgresqlStore(schema->Conninfo());
  const std::string withdrawn = "RequestUserDeletion/u1";
  user->Transact(backend::Store::Mode::Write, [&] {
    for (const std::string id : {"u1", "u2"}) {
      user->PutAccount({.id = id});
      user->PutDocument("UserData/" + id + "/Notes/a", Map{{"n", 1}});
      user->PutDocument("RequestUserDeletion/" + id, Map{{"createdAt", DateTime::FromUnixSeconds(1'800'000'000)}});
      user->PutFile("user_data/" + id + "/a.bin", "x");
    }
  });
  postgresql::Database watcher(schema->Conninfo());
  const std::int64_t lock = backend::LockKey(
      watcher.QueryText("SELECT convert_to(current_schema(), 'UTF8')").value() + "/", backend::AccountTreeName("u1"));
  const auto isWaitedFor = [&] {
    return watcher.QueryInt(
               "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND objsubid = 1 "
               "AND classid::bigint = $1 AND objid::bigint = $2",
               {static_cast<std::int64_t>(static_cast<std::uint64_t>(lock) >> 32), lock & 0xFFFF'FFFF}) > 0;
  };

  std::atomic<bool> isHeld = false, mayCommit = false;
  std::jthread withdrawal([&] {
    user->Transact(backend::Store::Mode::Write, [&] {
      // Its read takes the account's lock, as the app's delete of the request does.
      EXPECT_TRUE(user->GetDocument(withdrawn));
      user->PutDocument(withdrawn, std::nullopt);
      isHeld = true;
      while (!mayCommit) std::this_thread::sleep_for(1ms);
    });
  });
  while (!isHeld) std::this_thread::yield();
  std::vector<std::string> deleted;
  std::jthread deleting([&] { deleted = deleter.DeleteRequestedAccounts(); });
  bool isWaiting = false;
  for (int waited = 0; !isWaiting && waited < 20'000; ++waited) {
    std::this_thread::sleep_for(1ms);
    isWaiting = isWaitedFor();
  }
  mayCommit = true;
  withdrawal.join();
  deleting.join();
  ASSERT_TRUE(isWaiting) << "the deleter never waited for the account's lock";

  EXPECT_THAT(deleted, testing::ElementsAre("u2"));
  EXPECT_THAT(deleter.Dump("UserData"), testing::ElementsAre(testing::Key("UserData/u1/Notes/a")));
  EXPECT_THAT(deleter.ListFiles(), testing::ElementsAre("user_data/u1/a.bin"));
  std::vector<std::string> accounts;
  for (const Account& account : deleter.ListAccounts()) accounts.push_back(account.id);
  EXPECT_THAT(accounts, testing::ElementsAre("u1"));
  EXPECT_TRUE(deleter.Dump("RequestUserDeletion").empty());
}

}  // namespace
}  // namespace orvessa::cloud
