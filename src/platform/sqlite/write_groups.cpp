#include "platform/sqlite/write_groups.h"

#include <algorithm>
#include <utility>

#include "platform/sqlite/database.h"

namespace orvessa::sqlite {

WriteGroups::WriteGroups(Database& database, std::size_t most, std::function<void(bool)> ended)
    : database_(database), most_(std::max<std::size_t>(1, most)), ended_(std::move(ended)) {
  // So that leading a group allocates nothing.
  group_.reserve(most_);
}

void WriteGroups::Write(const std::function<void()>& work) {
  Member self{&work};
  {
    std::unique_lock lock(mutex_);
    if (std::exchange(isTaken_, true)) {
      waiting_.push_back(&self);
      self.woken.wait(lock, [&] { return self.state != Member::State::Waiting; });
    }
  }
  if (self.state != Member::State::Done) Lead(self);
  if (self.error) std::rethrow_exception(self.error);
}

WriteGroups::Counts WriteGroups::Counted() {
  const std::scoped_lock lock(mutex_);
  Counts counts = counts_;
  counts.waiting = waiting_.size();
  return counts;
}

WriteGroups::Member* WriteGroups::Next() {
  const std::scoped_lock lock(mutex_);
  if (waiting_.empty()) return nullptr;
  Member* next = waiting_.front();
  waiting_.pop_front();
  return next;
}

void WriteGroups::ExpectOpen() {
  if (!database_.IsInTransaction()) throw DatabaseError("The transaction was undone under a write that went on", false);
}

void WriteGroups::Lead(Member& first) {
  group_.assign(1, &first);
  bool isCommitted = false, isWhole = true;
  std::exception_ptr failure;
  try {
    Transaction transaction(database_);
    // The first needs no savepoint: if it fails, nothing else is in the transaction yet.
    (*first.work)();
    ExpectOpen();
    for (Member* next = nullptr; group_.size() < most_ && (next = Next());) {
      group_.push_back(next);
      database_.Execute("SAVEPOINT write");
      try {
        (*next->work)();
        ExpectOpen();
        database_.Execute("RELEASE write");
      } catch (...) {
        next->error = std::current_exception();
        isWhole = false;
        // Some failures, such as a full disk, may undo the whole transaction; then none of the group is kept.
        if (!database_.IsInTransaction()) throw;
        database_.Execute("ROLLBACK TO write");
        database_.Execute("RELEASE write");
      }
    }
    transaction.Commit();
    isCommitted = true;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    ended_(isCommitted && isWhole);
  } catch (...) {
    // What was not taken in is read again.
    ended_(false);
  }

  std::uint64_t kept = 0;
  for (Member* member : group_) {
    if (!member->error) member->error = failure;
    if (!member->error) ++kept;
  }
  const std::scoped_lock lock(mutex_);
  if (isCommitted) ++counts_.commits, counts_.writes += kept;
  // A member may go, and its condition with it, as soon as the lock is let go; so each is woken under it.
  for (Member* member : group_) {
    if (member == &first) continue;
    member->state = Member::State::Done;
    member->woken.notify_one();
  }
  group_.clear();
  if (waiting_.empty()) {
    isTaken_ = false;
    return;
  }
  Member* next = waiting_.front();
  waiting_.pop_front();
  next->state = Member::State::Leading;
  next->woken.notify_one();
}

}  // namespace orvessa::sqlite
