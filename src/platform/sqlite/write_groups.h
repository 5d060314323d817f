#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace orvessa::sqlite {

class Database;

/// The write transactions of the one connection through which a process writes a file, made one after another in the
/// order in which they came, and committed together: the one whose turn it is runs its own work and then takes the
/// works waiting behind it, up to a bound, into the same transaction, each in a savepoint of its own, so that they
/// share one commit and its wait for the disk. A work that throws is undone alone and gets its own error, the others
/// going on; a commit that fails fails every work in it. Nobody is answered before the commit that holds its writes.
/// A work runs on the thread whose turn it is, while the thread that gave it waits.
class WriteGroups {
 public:
  /// `ended` is told on the thread that ran each transaction, after it, whether all that was written in it is kept:
  /// false when it was not committed, or when a work in it was undone.
  WriteGroups(Database& database, std::size_t most, std::function<void(bool isWhole)> ended);
  WriteGroups(const WriteGroups&) = delete;
  WriteGroups& operator=(const WriteGroups&) = delete;

  /// Runs `work` in a transaction of the connection, after the works that came before it, and returns once the commit
  /// that holds its writes has landed. Throws what `work` threw, with its writes undone, or the commit's failure.
  void Write(const std::function<void()>& work);

  struct Counts {
    std::uint64_t commits = 0;  ///< Of transactions that committed.
    std::uint64_t writes = 0;   ///< Works kept in them.
    std::size_t waiting = 0;    ///< Works that wait for their turn now.
  };
  Counts Counted();

 private:
  struct Member {
    const std::function<void()>* work;
    std::exception_ptr error;
    enum class State { Waiting, Leading, Done } state = State::Waiting;
    std::condition_variable woken;
  };

  /// Runs `first`'s transaction with those that join it, answers them, and passes the turn on.
  void Lead(Member& first);
  /// The next waiting member, taken out of the queue; null for none.
  Member* Next();
  /// Throws unless the connection's transaction is still open: a full disk may have undone it under a work that went
  /// on.
  void ExpectOpen();

  Database& database_;
  std::size_t most_;
  std::function<void(bool)> ended_;
  std::vector<Member*> group_;  ///< Of the transaction under way; only its leader touches it.
  std::mutex mutex_;
  bool isTaken_ = false;
  std::deque<Member*> waiting_;  ///< Oldest first.
  Counts counts_;
};

}  // namespace orvessa::sqlite
