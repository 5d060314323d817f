// The client's engine and the backend on real files, with SQLite's disk writes under the test's control.

#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <future>
#include <numeric>
#include <thread>

#include "backend/accounts/password_hash.h"
#include "platform/cloud/model/call.h"
#include "platform/cloud/sync/sync_engine.h"
#include "refusal.h"
#include "support/backend_test.h"
#include "support/forwarding_store.h"

namespace orvessa::cloud {
namespace {

namespace fs = std::filesystem;

/// Replaces SQLite's way of writing while it lives: from write N on, the process dies or the disk is full.
class FailingDisk {
 public:
  // Kill writes half of the block and ends the process, which leaves a torn write behind. Full
  // refuses the write with ENOSPC, and later ones too, because the count stays below zero.
  enum class Failure { Kill, Full };
  // Exit code of a child that died at the chosen write, distinct from 0 for a finished run and 1
  // for an error.
  static constexpr int kKilled = 77;

  // Replaces `pwrite64` in SQLite's default VFS for the whole process, so two of these must not
  // live at once. `current_` is set before the hook goes in, because the hook finds its object
  // only through it.
  FailingDisk(Failure failure, int goodWrites) : failure_(failure), goodWrites_(goodWrites) {
    current_ = this;
    EXPECT_EQ(vfs_->xSetSystemCall(vfs_, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Write)), SQLITE_OK);
  }
  // A null pointer makes SQLite put back its built-in system call, so code after this scope writes
  // normally again.
  ~FailingDisk() { vfs_->xSetSystemCall(vfs_, "pwrite64", nullptr); }
  bool HasFailed() const { return goodWrites_ < 0; }

 private:
  static ssize_t Write(int file, const void* data, size_t size, off64_t offset) {
    // With `goodWrites` 2 the count goes to 1 and 0 for two writes that pass, then to -1 for the
    // third, which fails. With 0 the very first write fails.
    if (--current_->goodWrites_ >= 0) return pwrite64(file, data, size, offset);
    // `_exit` runs no destructors and flushes nothing, so open transactions stay as they are on
    // disk. If even the half block cannot be written, the code is 1, which the test takes as an
    // error and not as the planned kill.
    if (current_->failure_ == Failure::Kill) _exit(pwrite64(file, data, size / 2, offset) >= 0 ? kKilled : 1);
    errno = ENOSPC;
    return -1;
  }

  // SQLite takes a plain function pointer without a context argument, so `Write` has to be static
  // and reach its object this way.
  static inline FailingDisk* current_ = nullptr;
  sqlite3_vfs* vfs_ = sqlite3_vfs_find(nullptr);
  Failure failure_;
  int goodWrites_;
};

/// A backend that notes the number of every step it applies, so that a lost, repeated or late one shows.
std::shared_ptr<backend::Backend> OpenBackend(const fs::path& folder) {
  // The fixed id lets the tests name paths under UserData/u1 in advance. The low password cost
  // keeps the many reopenings and sign-ins quick.
  backend::BackendOptions options{.passwordCost = 4, .newAccountId = [] { return "u1"; }};
  // Appends to the list instead of overwriting a value. Each step is set on the same document, so
  // that document shows only the last one, while the list would show a repeat as 0, 1, 1 and a gap
  // as 0, 2.
  options.registry.jobs.emplace("Steps", [](backend::Workspace& workspace, const backend::DocumentChange& change) {
    Array applied = workspace.Get("Log/steps").value_or(Map{{"applied", Array{}}}).at("applied").AsArray();
    applied.push_back(change.after->at("n"));
    workspace.Set("Log/steps", {{"applied", applied}});
  });
  return backend::Backend::Open(folder / "backend.db", options);
}

/// One run of the app on a data folder.
struct AppRun {
  // The engine is built on the transport, so the transport is declared first: it is constructed
  // before the engine and destroyed after it. The folder is captured by value because the opener
  // may be called after this constructor returns.
  explicit AppRun(const fs::path& folder)
      : transport([folder] { return OpenBackend(folder); }), engine(folder, transport) {
    engine.Start({});
  }

  /// The timestamp makes a repeat differ from its original.
  void WriteStep(int n) {
    engine.Write({{MutationKind::Set, "UserData/u1/Steps/last", {{"n", n}, {"at", FieldValue::ServerTimestamp}}}});
  }

  backend::EmbeddedTransport transport;
  SyncEngine engine;
};

// Each test starts from a folder in which account u1 is signed in and its user document has been
// read. Tests that need several runs copy that folder, so one run's damage cannot reach the next.
class DurabilityTest : public testing::Test {
 protected:
  static constexpr int kSteps = 3;

  DurabilityTest() {
    Log::SetConsoleLevel(LogLevel::Error);
    Time::UseSteppedClock(DateTime::FromUtc({2026, 3, 2}));
    // This run ends with the constructor, so its files are closed before a test copies or changes
    // them.
    AppRun run(signedIn.Path());
    run.engine.SignIn(run.engine.Send(protocol::SignInAnonymously{}));
    // Brings the user document into the offline cache, which the test with a damaged backend file
    // later reads from.
    run.engine.Read(Selection::OfDocument("UserData/u1"), false);
  }
  ~DurabilityTest() override { Application::Shutdown(); }

  /// After a restart: all acknowledged steps, perhaps one more that was under way, each once and in order.
  static void ExpectRecovery(const fs::path& folder, int acknowledged) {
    Time::BeginFrame(1);
    // The temporary starts on what the previous run left, sends the waiting writes and closes at
    // the end of the statement, before the backend is opened directly below.
    AppRun(folder).engine.Sync();
    const auto backend = OpenBackend(folder);
    // If no step was ever applied the log document does not exist, and that counts as an empty
    // list.
    const auto applied =
        FromValue<std::vector<int>>(backend->Get("Log/steps").value_or(Map{{"applied", Array{}}}).at("applied"));
    // With 2 acknowledged the expected list is 0, 1 or 0, 1, 2, whichever length was applied. A
    // single applied step is still compared with two and fails, and so does a list of five, which
    // is compared with three.
    std::vector<int> expected(std::clamp<int>(applied.size(), acknowledged, acknowledged + 1));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(applied, expected);
    // Right contents are not enough: a torn write could also leave a broken page or index that the
    // reads above never touched.
    for (const char* file : {"backend.db", "cloud/writes.db", "cloud/cache.db"}) {
      EXPECT_THAT(sqlite::Database(folder / file, sqlite::Durability::Full).CheckIntegrity(), testing::IsEmpty())
          << file;
    }
  }

  TemporaryFolder signedIn;
  test::LogCapture log;
};

TEST_F(DurabilityTest, AKillAtAnyWriteLosesAndRepeatsNothing) {
  // Progress that the child reports to the parent. It is updated after a call has returned, so it
  // never claims more than the app was told.
  struct Acknowledged {
    int steps;
    bool upload;
  };
  // A shared mapping stays common to both processes after `fork` and outlives the child. In an
  // ordinary variable the child would change its own copy, and the parent would read zeros.
  auto* acknowledged = static_cast<Acknowledged*>(
      mmap(nullptr, sizeof(Acknowledged), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  const std::string recording(6000, 'r');
  const auto play = [&](const fs::path& folder, bool offline) {
    AppRun run(folder);
    run.transport.SetOffline(offline);
    for (int n = 0; n < kSteps; ++n) {
      run.WriteStep(n);
      // A kill inside `WriteStep` leaves the step unacknowledged although it may already be
      // stored. This is why the recovery check allows one step more.
      acknowledged->steps = n + 1;
      // So that every step also renews the session.
      Time::BeginFrame(backend::Accounts::kAccessSeconds + 1);
      run.engine.Sync();
    }
    // The upload is played online only, so in the offline round its flag stays false and a missing
    // file is accepted.
    if (offline) return;
    run.engine.Send(protocol::Upload{"orvessa", "user_data/u1/a.bin", EncodeBase64(AsBytes(recording))});
    acknowledged->upload = true;
  };

  // Offline, the kills hit the writes made on the device alone. Online, they also hit the
  // backend's, which runs in the same process.
  for (const bool offline : {true, false}) {
    int status = FailingDisk::kKilled, goodWrites = 0;
    // Each turn lets one more write through, until a child gets to the end and exits with 0. If a
    // run needs 20 writes, the children with 0 to 19 die, the one with 20 finishes, and the
    // counter ends at 21.
    for (; status == FailingDisk::kKilled && !HasFailure(); ++goodWrites) {
      SCOPED_TRACE(fmt::format("offline {}, killed after {} writes", offline, goodWrites));
      const TemporaryFolder folder;
      fs::copy(signedIn.Path(), folder.Path(), fs::copy_options::recursive);
      *acknowledged = {};
      // The shared progress is cleared before the fork, so a child killed at its first write is
      // not credited with the steps of the one before.
      const pid_t child = fork();
      if (child == 0) {
        // Created in the child only, so the parent's recovery below writes to disk undisturbed.
        const FailingDisk disk(FailingDisk::Failure::Kill, goodWrites);
        // The child must not return into the test framework: it would go on with the parent's
        // tests and delete the parent's temporary folders.
        _exit(Guarded("The child failed", [&] { play(folder.Path(), offline); }) ? 0 : 1);
      }
      ASSERT_EQ(waitpid(child, &status, 0), child);
      // A child ended by a signal has no exit code and becomes -1, which stops the loop and fails
      // the check after it.
      status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      ExpectRecovery(folder.Path(), acknowledged->steps);
      const auto stored = OpenBackend(folder.Path())->GetFile("user_data/u1/a.bin");
      // The file is either whole or absent, and absent only if the upload was never acknowledged.
      // A partly stored file fails in both cases.
      EXPECT_TRUE(stored == recording || (!stored && !acknowledged->upload));
    }
    EXPECT_EQ(status, 0);
    // Guards against a hook that catches nothing: the first child would then finish at once, leave
    // the counter at 1 and make the test pass without a single kill.
    EXPECT_GT(goodWrites, 4 * kSteps);
  }
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
  munmap(acknowledged, sizeof(Acknowledged));
}

TEST_F(DurabilityTest, AFullDiskRefusesNewWritesClearlyAndKeepsTheOldOnes) {
  int refusals = 0;
  // Tries every third write as the point where the disk fills up, and ends after the first run
  // that never met the limit.
  for (int goodWrites = 0, wasFull = true; wasFull && !HasFailure(); goodWrites += 3) {
    SCOPED_TRACE(goodWrites);
    const TemporaryFolder folder;
    fs::copy(signedIn.Path(), folder.Path(), fs::copy_options::recursive);
    int acknowledged = 0;
    {
      // Declared before the app, so it is destroyed after it: the engine also shuts down on the
      // full disk. The recovery below then finds space again.
      const FailingDisk disk(FailingDisk::Failure::Full, goodWrites);
      AppRun run(folder.Path());
      try {
        while (acknowledged < kSteps) {
          run.WriteStep(acknowledged);
          // Counted only when `WriteStep` has returned. If step 1 throws, the count stays at 1 and
          // recovery must find step 0.
          ++acknowledged;
          // A failing sync must not end the loop, because the steps already accepted stay owed
          // whether or not they could be sent. The catch below is for the refusal of a new step.
          Guarded("Sync", [&] { run.engine.Sync(); });
        }
      } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::AllOf(testing::HasSubstr("could not be saved on this device"),
                                                 testing::HasSubstr("disk is full")));
        ++refusals;
      }
      wasFull = disk.HasFailed();
    }
    ExpectRecovery(folder.Path(), acknowledged);
  }
  // The checks of the message sit in the catch block and would prove nothing if no write had ever
  // been refused.
  EXPECT_GT(refusals, 0);
  EXPECT_GT(log.TakeErrors("disk is full"), 0);
}

TEST_F(DurabilityTest, ADamagedFileIsReportedAndTakesNothingElseWithIt) {
  const std::string garbage(8192, 'x');
  // Leaves step 0 written but not synced, overwrites one file once that run has closed, and starts
  // a new run on the result.
  const auto damaged = [&](const char* file, const TemporaryFolder& folder) {
    fs::copy(signedIn.Path(), folder.Path(), fs::copy_options::recursive);
    AppRun(folder.Path()).WriteStep(0);
    WriteFileAtomically(folder.Path() / file, garbage);
    return std::make_unique<AppRun>(folder.Path());
  };
  const Selection user = Selection::OfDocument("UserData/u1");
  {
    const TemporaryFolder folder;
    // The answer has to come from the backend here, since the cache is unreadable. The unsent step
    // lies in another file and still arrives.
    EXPECT_EQ(damaged("cloud/cache.db", folder)->engine.Read(user, false).documents.size(), 1u);
    EXPECT_EQ(log.TakeErrors("offline cache is damaged"), 1);
    ExpectRecovery(folder.Path(), 1);
  }
  {
    const TemporaryFolder folder;
    // The queue with the first step 0 is lost, so the step is written again. The log then holds
    // one 0 and not two, because the first never reached the backend.
    damaged("cloud/writes.db", folder)->WriteStep(0);
    EXPECT_EQ(log.TakeErrors("unsent changes is damaged"), 1);
    // The damaged queue is set aside with its bytes unchanged, and a new one takes its place.
    EXPECT_EQ(ReadFile(folder.Path() / "cloud/writes.db.corrupt1"), garbage);
    ExpectRecovery(folder.Path(), 1);
  }
  {
    const TemporaryFolder folder;
    EXPECT_FALSE(damaged("cloud/session", folder)->engine.CurrentAccount());
    EXPECT_EQ(log.TakeErrors("remembered sign-in is damaged"), 1);
  }
  {
    const TemporaryFolder folder;
    // Without a backend the read falls back to the cache that the fixture filled.
    EXPECT_TRUE(damaged("backend.db", folder)->engine.Read(user, false).isFromCache);
    EXPECT_EQ(log.TakeErrors("The backend cannot start"), 1);
    // The damaged database must stay in place untouched. Once an intact copy is put back, the step
    // waiting on the device goes through.
    EXPECT_EQ(ReadFile(folder.Path() / "backend.db"), garbage);
    fs::copy_file(signedIn.Path() / "backend.db", folder.Path() / "backend.db", fs::copy_options::overwrite_existing);
    ExpectRecovery(folder.Path(), 1);
  }
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(DurabilityTest, ADamagedDocumentIsReportedAndTheDeviceGoesOnWithWhatItHas) {
  AppRun run(signedIn.Path());
  const std::string collection = "UserData/u1/LevelResultLogs";
  for (const char* id : {"a", "b"}) {
    run.engine.Write({{MutationKind::Set,
                       collection + "/" + id,
                       {{"startedAt", DateTime::FromUtc({2026, 3, 1})}, {"stars", 3}, {"status", "Success"}}}});
  }
  // The entries start on 1 March and the stepped clock stands at 2 March or later, so both fall
  // before now.
  const Selection day{.collection = collection, .filters = {{"startedAt", Comparison::Less, Time::UtcNow()}}};
  const Selection threeStars{.collection = collection, .filters = {{"stars", Comparison::Equal, 3}}};
  const Selection all{.collection = collection};
  for (const Selection& selection : {day, threeStars, all}) {
    // Reads everything while it is intact, so that the device has both documents to fall back on.
    EXPECT_EQ(run.engine.Read(selection, false).documents.size(), 2u);
  }
  {
    // Changes the row behind the running backend's back. The doubled or trailing comma, as in 3,,
    // or 3,}, makes the stored JSON invalid for document b alone.
    sqlite::Database backend(signedIn.Path() / "backend.db", sqlite::Durability::Full);
    backend.Execute("UPDATE documents SET fields = replace(fields, '\"stars\":3', '\"stars\":3,') WHERE path = ?",
                    {collection + "/b"});
  }
  // Passed on unread through the index, or read by the backend to filter it: either way the device learns of the
  // damage, keeps what it had, and the log names it once.
  for (const Selection& selection : {day, threeStars, all}) {
    const View view = run.engine.Read(selection, false);
    EXPECT_TRUE(view.isFromCache);
    EXPECT_EQ(view.documents.size(), 2u);
  }
  EXPECT_EQ(log.TakeErrors("The backend's answer is damaged"), 1);
  EXPECT_EQ(log.TakeErrors("The document UserData/u1/LevelResultLogs/b is damaged"), 1);
  // A request sent directly has no cache to fall back on, so the damage comes out as an error
  // code.
  EXPECT_EQ(test::Refusal([&] { run.engine.Send(protocol::Read{{{day}}}); }), ErrorCode::Unavailable);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(DurabilityTest, NoPasswordOrTokenLiesInTheClear) {
  const fs::path& folder = signedIn.Path();
  AppRun run(folder);
  run.engine.Send(protocol::LinkPassword{"dana@example.com", "Correct7horse"});
  EXPECT_THROW(run.engine.Send(protocol::SignIn{"dana@example.com", "Wrong7horse"}), Error);
  const protocol::Session session = run.engine.Send(protocol::SignIn{"dana@example.com", "Correct7horse"});
  run.engine.SignIn(session);
  run.engine.Send(protocol::SendResetMail{"dana@example.com"});
  // The reset token is what follows the last equals sign of the mailed link.
  const std::string mailed = Split(backend::Outbox::Beside(folder / "backend.db").Read().at(0).link, '=').back();

  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string content = ReadFile(entry.path()).value();
    // Both passwords contain 7horse, so one search finds the right and the wrong one. The app is
    // still open, so files that SQLite keeps beside its databases are searched as well.
    EXPECT_FALSE(Contains(content, "7horse") || Contains(content, session.token) ||
                 Contains(content, session.refreshToken))
        << entry;
    // The comparison works both ways: the token may appear in no other file, and an outbox without
    // it fails too.
    EXPECT_EQ(Contains(content, mailed), entry.path().extension() == ".outbox") << entry;
    EXPECT_EQ(entry.status().permissions(), fs::perms(0600)) << entry;
  }
  EXPECT_FALSE(log.Has("7horse") || log.Has(session.token) || log.Has(session.refreshToken) || log.Has(mailed));
}

TEST_F(DurabilityTest, ASessionFromBeforeRefreshTokensIsTradedOnceForOneThatRenews) {
  const fs::path& folder = signedIn.Path();
  const SessionFile sessionFile(folder / "cloud/session", crypto::KeyStore(folder));
  protocol::Session session = sessionFile.Load().value();
  {
    // As the version before refresh tokens left both files.
    sqlite::Database old(folder / "backend.db", sqlite::Durability::Full);
    // Takes the database back to the earlier table layout and version number, so the next opening
    // has to deal with a file of that shape.
    old.ExecuteScript(R"(
      DELETE FROM tokens WHERE purpose != 0;
      ALTER TABLE tokens DROP COLUMN family;
      ALTER TABLE tokens DROP COLUMN predecessor;
      PRAGMA user_version = 1;)");
    // What remains is a session with an access token and nothing to renew it with. One second past
    // its lifetime, the run below must trade that token in.
    session.refreshToken.clear();
    sessionFile.Save(session);
  }
  Time::BeginFrame(backend::Accounts::kAccessSeconds + 1);
  {
    AppRun run(folder);
    run.WriteStep(0);
    run.engine.Sync();
    EXPECT_EQ(run.engine.CurrentAccount()->id, "u1");
  }
  ExpectRecovery(folder, 1);
  const protocol::Session renewed = sessionFile.Load().value();
  EXPECT_NE(renewed.token, session.token);
  EXPECT_FALSE(renewed.refreshToken.empty());
  backend::EmbeddedTransport transport([&] { return OpenBackend(folder); });
  // The old token has been used up by the trade, so offering it a second time is refused.
  EXPECT_EQ(test::Refusal([&] { Call(transport, "", protocol::RenewSession{session.token}); }),
            ErrorCode::Unauthenticated);
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

/// The processor time of the calling thread, which other work on the machine does not lengthen.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// What a `WatchedStore` saw of its write transactions.
struct WriteWatch {
  int count = 0;
  std::chrono::nanoseconds longest{};  ///< Of processor time.
};

/// Forwards to a store, and watches its write transactions.
class WatchedStore final : public test::ForwardingStore {
 public:
  explicit WatchedStore(WriteWatch& watch) : ForwardingStore(backend::OpenSqliteStore({})), watch_(watch) {}

  void Transact(Mode mode, const std::function<void()>& work) override {
    const auto start = ThreadTime();
    // Counted before the work, so a transaction that throws is counted too. Its duration is not
    // recorded, because the exception skips the line after the call.
    if (mode == Mode::Write) ++watch_.count;
    inner_->Transact(mode, work);
    if (mode == Mode::Write) watch_.longest = std::max(watch_.longest, ThreadTime() - start);
  }

 private:
  // Only a reference, so the watch must outlive the store. The test declares it before the backend
  // that owns the store.
  WriteWatch& watch_;
};

struct NoMail : backend::Mailer {
  void Send(const backend::Mail&) override {}
};

TEST_F(DurabilityTest, NoPasswordIsHashedAndNoFileDecodedUnderTheWriteLock) {
  // High enough that one hash takes far longer than an ordinary transaction, which makes it stand
  // out in the measurement.
  constexpr int kCost = 14;
  WriteWatch writes;
  backend::Backend backend(std::make_unique<WatchedStore>(writes), std::make_shared<NoMail>(), {.passwordCost = kCost});
  // Sends the request in its encoded form and returns the error code, or nothing on success.
  const auto request = [&]<class Request>(const std::string& token, const Request& body) {
    const auto response = FromValue<protocol::Response>(Decode(
        backend.Handle(Encode(ToFields(protocol::Request{std::string(Request::kName), token, ToFields(body)})))));
    return response.error ? std::optional(response.error->code) : std::nullopt;
  };
  const auto session = FromValue<protocol::Session>(
      FromValue<protocol::Response>(
          Decode(backend.Handle(Encode(ToFields(protocol::Request{"signInAnonymously", "", Map{}})))))
          .result);
  const std::string& token = session.token;
  const std::string file = "user_data/" + session.account.id + "/a.bin";

  EXPECT_EQ(request(token, protocol::LinkPassword{"dana@example.com", "Correct7horse"}), std::nullopt);
  EXPECT_EQ(request("", protocol::SignIn{"dana@example.com", "Correct7horse"}), std::nullopt);
  EXPECT_EQ(request("", protocol::SignIn{"dana@example.com", "Wrong7horse"}), ErrorCode::WrongPassword);
  // An unknown address gets the same code as a wrong password, so the answer does not tell which
  // addresses have accounts.
  EXPECT_EQ(request("", protocol::SignIn{"nobody@example.com", "Wrong7horse"}), ErrorCode::WrongPassword);
  EXPECT_EQ(request(token, protocol::ChangeEmail{"dana@example.org", "Correct7horse"}), std::nullopt);
  const int writesBefore = writes.count;
  EXPECT_EQ(request(token, protocol::Upload{"orvessa", file, "not Base64!"}), ErrorCode::InvalidArgument);
  // Text that is not Base64 is refused before a write transaction begins.
  EXPECT_EQ(writes.count, writesBefore);
  EXPECT_EQ(request(token, protocol::Upload{"orvessa", file, EncodeBase64(AsBytes("recording"))}), std::nullopt);
  EXPECT_EQ(backend.GetFile(file), "recording");

  const auto start = ThreadTime();
  backend::HashPassword("Correct7horse", kCost);
  const auto hashTime = ThreadTime() - start;
  // A hash under the lock would make the longest transaction last at least one `hashTime`. If a
  // hash takes 800 ms, every write transaction must stay below 200 ms.
  EXPECT_LT(writes.longest, hashTime / 4) << "a hash takes " << hashTime / std::chrono::milliseconds(1) << " ms";
}

/// Answers only when the test lets it.
class HeldTransport : public Transport {
 public:
  explicit HeldTransport(const fs::path& folder) : inner_([folder] { return OpenBackend(folder); }) {}
  std::string Send(const std::string& request) override {
    // Once released, the future stays ready, so this and all later requests pass without waiting.
    released_.wait();
    return inner_.Send(request);
  }
  // May be called once only, since a promise throws when its value is set a second time.
  void Release() { release_.set_value(); }

 private:
  backend::EmbeddedTransport inner_;
  std::promise<void> release_;
  // Must stay below `release_`, from which it is initialized.
  std::shared_future<void> released_ = release_.get_future();
};

TEST_F(DurabilityTest, WithItsWorkerThreadFramesGoOnWhileTheBackendHangsAndDevicesShareOneFile) {
  // Steps frames until the condition holds. The sleep gives the worker threads time, and 60,000
  // frames of at least 1 ms put the limit at a minute or more.
  const auto runUntil = [](const std::function<bool()>& condition) {
    for (int frame = 0; frame < 60'000 && !condition(); ++frame) {
      FrameLoop::Step(0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
  };
  const auto held = std::make_shared<HeldTransport>(signedIn.Path());
  const Client phone({.dataFolder = signedIn.Path(), .transport = held, .useWorkerThread = true});
  const Task<Account> link = phone.Auth().LinkWithEmailAndPassword("dana@example.com", "Correct7horse");
  // If the request were sent on this thread, the first blocked frame would never return and the
  // test would hang here.
  for (int frame = 0; frame < 10; ++frame) FrameLoop::Step(0.01);
  EXPECT_FALSE(link.IsDone());
  held->Release();
  ASSERT_TRUE(runUntil([&] { return link.Succeeded(); }));

  std::vector<std::int64_t> heard;
  const Subscription listener =
      phone.Documents().Document("UserData/u1/Steps/last").Listen([&](const DocumentSnapshot& step) {
        // A document that does not exist yet is also reported and has no number to record.
        if (step.Exists()) heard.push_back(step.Find("n")->AsInt());
      });
  // The tablet has its own data folder but opens the phone's backend.db, so two backends work on
  // one file at the same time.
  const TemporaryFolder tabletFolder;
  const Client tablet(
      {.dataFolder = tabletFolder.Path(),
       .transport = std::make_shared<backend::EmbeddedTransport>([&] { return OpenBackend(signedIn.Path()); }),
       .useWorkerThread = true});
  tablet.Auth().SignInWithEmailAndPassword("dana@example.com", "Correct7horse");
  for (int n = 0; n < 20; ++n) {
    tablet.Documents().Document("UserData/u1/Steps/last").Set({{"n", n}});
    phone.Documents().Document("UserData/u1/Notes/a").Set({{"n", n}});
  }
  EXPECT_TRUE(runUntil([&] { return !heard.empty() && heard.back() == 19; }));
  // The phone may skip or repeat a number when changes arrive together, but it must never go back
  // to an older one.
  EXPECT_TRUE(std::ranges::is_sorted(heard));
  EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace orvessa::cloud
