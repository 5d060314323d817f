#pragma once

// For this module's .cpp files and their tests.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <set>

namespace orvessa::net::internal {

using PaceClock = std::function<std::chrono::steady_clock::time_point()>;

/// What each request's body, and each answer, may hold without drawing on the budget: an ordinary request is never
/// refused for the memory that large ones hold.
inline constexpr std::size_t kUnbudgetedBytes = 128 << 10;
/// The pace at which a new answer is taken to be read until it has shown its own: a modest link's.
inline constexpr double kPresumedReadingPace = 1 << 20;
/// A transfer's pace is judged once it has been under way so long; before, it is too young to tell.
inline constexpr std::chrono::seconds kJudgedAfter{1};

class BodyShare;

/// The memory that all connections together may hold of request bodies, from their arrival until they are answered,
/// and of answers until they have gone out.
class BodyBudget {
 public:
  /// `clock` judges the paces; the steady clock when empty.
  explicit BodyBudget(std::size_t total, PaceClock clock = {}) : total_(total), clock_(std::move(clock)) {}
  std::size_t Total() const { return total_; }
  /// What is held now.
  std::size_t Held() const;

 private:
  friend class BodyShare;
  std::chrono::steady_clock::time_point Now() const;

  const std::size_t total_;
  const PaceClock clock_;
  mutable std::mutex mutex_;
  std::size_t held_ = 0;
  /// Bodies still arriving and answers going out that hold room, which may be refused for it.
  std::set<BodyShare*> underWay_;
};

/// What one request holds of the budget, first for its body and then for its answer; given back when the answer is
/// out. When a transfer needs more than is left, room is made by refusing the slowest of those under way that have been
/// judged, if they move at less than half the pace of the one in need and refusing them makes all the room that it will
/// need; otherwise nobody is refused but the one in need. Many peers that each send or read a large body slowly are so
/// refused before a transfer at a link's speed.
class BodyShare {
 public:
  /// `interrupt` stops the connection's transfer, from any thread, once it has been refused to make room.
  BodyShare(BodyBudget& budget, std::function<void()> interrupt) : budget_(budget), interrupt_(std::move(interrupt)) {}
  ~BodyShare() { Release(); }
  BodyShare(const BodyShare&) = delete;
  BodyShare& operator=(const BodyShare&) = delete;

  /// The body's header is in: from now its pace counts, and it may be refused for room.
  void Begin();
  /// Holds room for `bytes` of a body of which `arrived` are in, and whose whole will take `whole` (its declared
  /// length, or `bytes` when it is not known). False when there is none, and what it held is then given back; false
  /// too once this body has been refused for room.
  bool Cover(std::size_t bytes, std::size_t whole, std::size_t arrived);
  /// The bytes that have arrived of the body, or that the peer has taken of the answer: its pace.
  void Moved(std::size_t bytes);
  /// The body is whole and no longer refused for room. False when it was refused before that, and must not be served.
  bool Arrived();
  /// The body's room is given back, and the answer's of `bytes` taken; from now it may be refused for room as the
  /// answer goes out. False when there is none.
  bool Answer(std::size_t bytes);
  bool Refused() const { return refused_; }
  void Release();

 private:
  /// Under the budget's lock, from here on.
  bool Take(std::size_t bytes, std::size_t whole, double pace, std::chrono::steady_clock::time_point now);
  double Pace(std::chrono::steady_clock::time_point now) const;
  /// Among those under way, where others may refuse it for room; and no longer. Under the lock.
  void List();
  void Unlist();
  bool Judged(std::chrono::steady_clock::time_point now) const { return now - began_ >= kJudgedAfter; }

  BodyBudget& budget_;
  const std::function<void()> interrupt_;
  std::atomic<bool> refused_ = false;
  bool begun_ = false;
  std::chrono::steady_clock::time_point began_;
  std::size_t moved_ = 0;
  std::size_t held_ = 0;
  /// Whether it is under way: a body begun and not yet whole, or an answer going out. Only a share that is also
  /// holding room is listed among those under way, as only such a one can make room.
  bool isUnderWay_ = false;
  /// Whether it may be listed, and so reached by other threads, which then touch it under the lock. Any other share is
  /// its own thread's alone, and needs no lock: most requests and answers, which hold no room. On its own thread.
  bool listed_ = false;
};

}  // namespace orvessa::net::internal
