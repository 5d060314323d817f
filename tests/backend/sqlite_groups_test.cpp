// The writes of a process on one SQLite file that wait for their turn together, made in one transaction and one commit.

#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "backend/store/sqlite_store.h"
#include "platform/sqlite/database.h"
#include "support/backend_test.h"

namespace orvessa::backend {
namespace {

using namespace std::chrono_literals;

using cloud::Map;

/// Replaces SQLite's way of writing files while it lives: once armed, a write fails as on a full disk, or the process
/// dies part way through the write after the next `good` ones.
class FailingWrites {
 public:
  enum class Failure { Full, Kill };
  static constexpr int kKilled = 77;

  explicit FailingWrites(Failure failure, int good = 0) {
    failure_ = failure, good_ = good;
    EXPECT_EQ(vfs_->xSetSystemCall(vfs_, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&Write)), SQLITE_OK);
  }
  ~FailingWrites() {
    Disarm();
    vfs_->xSetSystemCall(vfs_, "pwrite64", nullptr);
  }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

  static void Arm() { isArmed_ = true; }
  static void Disarm() { isArmed_ = false; }

 private:
  static ssize_t Write(int file, const void* data, size_t size, off64_t offset) {
    if (!isArmed_ || --good_ >= 0) return pwrite64(file, data, size, offset);
    if (failure_ == Failure::Kill) _exit(pwrite64(file, data, size / 2, offset) >= 0 ? kKilled : 1);
    errno = ENOSPC;
    return -1;
  }

  static inline std::atomic<bool> isArmed_ = false;
  static inline std::atomic<int> good_ = 0;
  static inline Failure failure_ = Failure::Full;
  sqlite3_vfs* vfs_ = sqlite3_vfs_find(nullptr);
};

std::string WhatOf(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return caught.what();
  } catch (...) {
    return "something else";
  }
}

/// Runs each of `writes` as a write transaction of a store of its own on `file`, from a thread of its own, so that all
/// wait for their turn, in order, behind the first while it is in its turn, and so are taken into its group; gives what
/// each threw. The first is done in the turn, as it reads a file, and waits there until all the others wait.
std::vector<std::exception_ptr> WriteInOneGroup(const std::filesystem::path& file,
                                                const std::vector<std::function<void(Store&)>>& writes) {
  std::vector<std::unique_ptr<Store>> stores;
  for (std::size_t i = 0; i < writes.size(); ++i) stores.push_back(OpenSqliteStore(file));
  // Once the first goes on, it takes the others out of the queue.
  std::atomic<bool> isInTurn = false, isGoingOn = false, isFirstOver = false;
  const auto untilWaiting = [&](std::size_t count) {
    while (!isGoingOn && CountSqliteWrites(file).waiting < count) std::this_thread::sleep_for(1ms);
  };
  std::vector<std::exception_ptr> errors(writes.size());
  std::vector<std::thread> threads;
  const auto start = [&](std::size_t i, std::function<void()> work) {
    threads.emplace_back([&, i, work = std::move(work)] {
      try {
        stores[i]->Transact(Store::Mode::Write, work);
      } catch (...) {
        errors[i] = std::current_exception();
      }
      if (i == 0) isFirstOver = true;
    });
  };
  start(0, [&] {
    stores[0]->GetFile("none");
    isInTurn = true;
    untilWaiting(writes.size() - 1);
    isGoingOn = true;
    writes[0](*stores[0]);
  });
  while (!isInTurn && !isFirstOver) std::this_thread::sleep_for(1ms);
  for (std::size_t i = 1; i < writes.size() && !isFirstOver; ++i) {
    start(i, [&, i] { writes[i](*stores[i]); });
    untilWaiting(i);
  }
  for (std::thread& thread : threads) thread.join();
  return errors;
}

/// A write that appends `n` to the list in "G/log", which it reads first.
std::function<void(Store&)> Append(int n) {
  return [n](Store& store) {
    cloud::Array order = store.GetDocument("G/log").value().fields.at("order").AsArray();
    order.push_back(n);
    store.PutDocument("G/log", Map{{"order", order}});
  };
}

/// Writes that wait for the turn together share one commit and are made in the order in which they came: one whose
/// read an earlier write of the group changed is done again after it and sees it, as after its commit; a write of a
/// document that reads nothing is made as done on its snapshot, and one after it of the same document lands last; and
/// one that fails is undone alone with its own error, first in its group or within it.
TEST(SqliteGroupsTest, WritesThatWaitTogetherShareACommitInTheirOrderAndOneThatFailsIsUndoneAlone) {
  struct Refused {};
  for (const int failing : {0, 2}) {
    SCOPED_TRACE(fmt::format("write {} fails", failing));
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "backend.db";
    const std::unique_ptr<Store> store = OpenSqliteStore(file);
    // Kept in pieces, which the writer knows as it wrote them, while no other connection writes the file.
    const auto large = [](int n) {
      Map fields;
      for (int i = 0; i < 2000; ++i) fields[fmt::format("p{:04}", i)] = n * 10000 + i;
      return fields;
    };
    store->Transact(Store::Mode::Write, [&] {
      store->PutDocument("G/log", Map{{"order", cloud::Array{}}});
      store->PutDocument("L/large", large(1));
    });
    std::array<std::atomic<int>, 6> runs{};
    const auto blind = [&](int n) {
      return [&, n](Store& each) {
        ++runs[n];
        each.PutDocument("G/blind", Map{{"n", n}});
      };
    };
    std::vector<std::function<void(Store&)>> writes{Append(0), Append(1), Append(2), blind(3), Append(4), blind(5)};
    writes[failing] = [append = writes[failing], large](Store& each) {
      append(each);
      each.PutDocument("G/failed", Map{});
      each.PutDocument("L/large", large(2));
      throw Refused{};
    };
    const SqliteWrites before = CountSqliteWrites(file);
    const std::vector<std::exception_ptr> errors = WriteInOneGroup(file, writes);
    const SqliteWrites after = CountSqliteWrites(file);

    for (std::size_t i = 0; i < errors.size(); ++i) {
      if (static_cast<int>(i) != failing) {
        EXPECT_FALSE(errors[i]) << i << ": " << WhatOf(errors[i]);
        continue;
      }
      ASSERT_TRUE(errors[i]);
      EXPECT_THROW(std::rethrow_exception(errors[i]), Refused);
    }
    EXPECT_EQ(after.commits - before.commits, 1u);
    EXPECT_EQ(after.writes - before.writes, 5u);
    cloud::Array expected;
    for (const int n : {0, 1, 2, 4}) {
      if (n != failing) expected.push_back(n);
    }
    const std::unique_ptr<Store> fresh = OpenSqliteStore(file);
    for (Store* reader : {store.get(), fresh.get()}) {
      reader->Transact(Store::Mode::Read, [&] {
        EXPECT_EQ(reader->GetDocument("G/log").value().fields.at("order"), cloud::Value(expected));
        EXPECT_FALSE(reader->GetDocument("G/failed"));
        EXPECT_TRUE(reader->GetEncodedDocument("L/large") == cloud::Encode(large(1)));
        EXPECT_EQ(reader->GetDocument("G/blind").value().fields.at("n"), cloud::Value(5));
        // Two writes of the log's own and five of the collection's, the failed one's not among them.
        EXPECT_EQ(reader->Version("G/log"), 4);
        EXPECT_EQ(reader->Version("G"), 6);
      });
    }
    // Read by the writer in its turn, as a file is read.
    store->Transact(Store::Mode::Write, [&] {
      store->GetFile("none");
      EXPECT_TRUE(store->GetEncodedDocument("L/large") == cloud::Encode(large(1)));
    });
    EXPECT_EQ(runs[3].load(), 1) << "made as done on its snapshot";
    EXPECT_EQ(runs[5].load(), 2) << "done again after the write before it";
    fresh->Transact(Store::Mode::Read, [&] { EXPECT_TRUE(fresh->CheckIntegrity().empty()); });
  }
}

/// A commit that fails, here on a full disk, fails every write of its group: none is answered as done, and none is
/// found afterwards, by a store that was open meanwhile or by one opened anew; the next write is made as usual.
TEST(SqliteGroupsTest, AGroupWhoseCommitFailsHasNoneOfItsWritesDone) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.Path() / "backend.db";
  const std::unique_ptr<Store> store = OpenSqliteStore(file);
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("G/before", Map{{"n", 1}}); });
  const auto put = [](int n) { return [n](Store& each) { each.PutDocument(fmt::format("G/d{}", n), Map{{"n", n}}); }; };
  std::vector<std::exception_ptr> errors;
  {
    const FailingWrites disk(FailingWrites::Failure::Full);
    errors = WriteInOneGroup(file, {put(0), put(1), put(2), [&](Store& each) {
                                      // In the turn, last of the group, just before the commit.
                                      each.GetFile("none");
                                      put(3)(each);
                                      FailingWrites::Arm();
                                    }});
  }
  ASSERT_EQ(errors.size(), 4u);
  for (const std::exception_ptr& error : errors) EXPECT_THAT(WhatOf(error), testing::HasSubstr("disk is full"));
  const std::unique_ptr<Store> fresh = OpenSqliteStore(file);
  for (Store* reader : {store.get(), fresh.get()}) {
    reader->Transact(Store::Mode::Read, [&] {
      EXPECT_EQ(reader->FindDocuments({"G"}).size(), 1u);
      EXPECT_EQ(reader->Version("G"), 1);
    });
  }
  store->Transact(Store::Mode::Write, [&] { store->PutDocument("G/after", Map{{"n", 2}}); });
  fresh->Transact(Store::Mode::Read, [&] {
    EXPECT_EQ(fresh->FindDocuments({"G"}).size(), 2u);
    EXPECT_TRUE(fresh->CheckIntegrity().empty());
  });
}

/// A process killed at any write of a group's commit leaves the file as after the writes acknowledged before it, with
/// the group's either all there or none, in order: "S/k" for each k below some count, and nothing else.
TEST(SqliteGroupsTest, AKillDuringAGroupsCommitLeavesTheFileAsAfterAPrefixOfTheWrites) {
  constexpr int kBefore = 3, kInGroup = 4;
  auto* acknowledged =
      static_cast<int*>(mmap(nullptr, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  const auto put = [](int k) { return [k](Store& each) { each.PutDocument(fmt::format("S/{}", k), Map{{"k", k}}); }; };
  int status = FailingWrites::kKilled, good = 0;
  std::set<int> landed;
  for (; status == FailingWrites::kKilled && !HasFailure(); ++good) {
    SCOPED_TRACE(fmt::format("killed after {} writes", good));
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "backend.db";
    *acknowledged = 0;
    const pid_t child = fork();
    if (child == 0) {
      const FailingWrites disk(FailingWrites::Failure::Kill, good);
      const std::unique_ptr<Store> store = OpenSqliteStore(file);
      for (int k = 0; k < kBefore; ++k) {
        store->Transact(Store::Mode::Write, [&] { put(k)(*store); });
        *acknowledged = k + 1;
      }
      std::vector<std::function<void(Store&)>> group;
      for (int k = kBefore; k < kBefore + kInGroup - 1; ++k) group.push_back(put(k));
      group.push_back([&](Store& each) {
        each.GetFile("none");
        put(kBefore + kInGroup - 1)(each);
        FailingWrites::Arm();
      });
      const std::vector<std::exception_ptr> errors = WriteInOneGroup(file, group);
      FailingWrites::Disarm();
      for (const std::exception_ptr& error : errors) {
        if (error) {
          std::fprintf(stderr, "%s\n", WhatOf(error).c_str());
          _exit(1);
        }
        ++*acknowledged;
      }
      _exit(0);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::unique_ptr<Store> store = OpenSqliteStore(file);
    std::vector<cloud::StoredDocument> found;
    store->Transact(Store::Mode::Read, [&] {
      found = store->FindDocuments({"S"});
      EXPECT_TRUE(store->CheckIntegrity().empty());
    });
    const int count = static_cast<int>(found.size());
    EXPECT_TRUE(count == kBefore || count == kBefore + kInGroup) << count;
    EXPECT_GE(count, *acknowledged);
    for (const cloud::StoredDocument& document : found) EXPECT_LT(document.fields.at("k").AsInt(), count);
    landed.insert(count);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(landed, (std::set<int>{kBefore, kBefore + kInGroup})) << "the group lost, and landed";
  munmap(acknowledged, sizeof(int));
}

}  // namespace
}  // namespace orvessa::backend
