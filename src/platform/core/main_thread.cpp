#include "platform/core/main_thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/task_runtime.h"
#include "platform/core/time.h"

namespace orvessa {
namespace {

using Action = std::function<void()>;
/// An action's place in line: that of the claim under which it was posted, or of its post on the main thread. A claim
/// made within another follows its maker's own actions, in the order in which the maker made them.
using Place = std::vector<std::uint64_t>;

/// What no claim and no frame orders: it runs after the rest, in the order of its arrival.
const Place kUnordered{std::numeric_limits<std::uint64_t>::max()};

/// What a `PendingWork` shares among its copies.
struct Claim {
  explicit Claim(Place place) : place(std::move(place)) {}
  ~Claim();

  const Place place;
  mutable std::atomic<std::uint64_t> madeWithin = 0;
};

/// The claim whose work this thread is doing, if any, and the one that it made last.
thread_local const Claim* currentClaim = nullptr;
thread_local const Claim* lastMadeClaim = nullptr;
std::atomic<std::uint64_t> lastMainThreadPlace = 0;

bool IsFrameThread();

/// Where a claim made, or an action posted, on this thread now stands in line.
Place NextPlace(bool forClaim) {
  if (currentClaim) {
    if (!forClaim) return currentClaim->place;
    Place place = currentClaim->place;
    place.push_back(++currentClaim->madeWithin);
    return place;
  }
  if (IsFrameThread()) return {++lastMainThreadPlace};
  return kUnordered;
}

// These two are statics with their own shutdown, as other threads reach them at any time.

class Inbox {
 public:
  void Post(Action action) {
    Place place = NextPlace(false);
    std::lock_guard lock(mutex_);
    actions_.push_back({std::move(place), std::move(action)});
  }

  void AddPending(int change) {
    std::lock_guard lock(mutex_);
    if ((pending_ += change) == 0) settled_.notify_all();
  }

  void AwaitSettled() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return pending_ == 0; });
  }

  /// In their places in line, not in the order in which threads happened to post them.
  std::vector<Action> Take(bool afterPendingWork) {
    std::unique_lock lock(mutex_);
    if (afterPendingWork) settled_.wait(lock, [this] { return pending_ == 0; });
    auto taken = std::exchange(actions_, {});
    lock.unlock();
    std::ranges::stable_sort(taken, {}, &Posted::place);
    std::vector<Action> actions;
    actions.reserve(taken.size());
    for (auto& posted : taken) actions.push_back(std::move(posted.action));
    return actions;
  }

 private:
  struct Posted {
    Place place;
    Action action;
  };

  std::mutex mutex_;
  std::condition_variable settled_;
  std::vector<Posted> actions_;
  int pending_ = 0;
} inbox;

/// Marks this thread as doing a claim's work while it lives, so that what it posts and claims takes that claim's place.
class ClaimScope {
 public:
  explicit ClaimScope(const Claim* claim) : previous_(std::exchange(currentClaim, claim)) {}
  ClaimScope(const ClaimScope&) = delete;
  ~ClaimScope() { currentClaim = previous_; }

 private:
  const Claim* previous_;
};

class Pool {
 public:
  ~Pool() { Join(); }

  void Post(Action job) {
    std::lock_guard lock(mutex_);
    PendingWork pending;
    jobs_.push_back({std::move(pending), lastMadeClaim, std::move(job)});
    if (jobs_.size() > idle_) threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
  }

  /// Lets all jobs end, also those that they post.
  void Join() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    while (!threads_.empty()) {
      auto threads = std::exchange(threads_, {});
      lock.unlock();
      for (auto& thread : threads) thread.join();
      lock.lock();
    }
    stopping_ = false;
  }

 private:
  struct Job {
    PendingWork pending;  ///< First, so that it is let go after all that the action holds.
    const Claim* claim;   ///< The pending work's.
    Action action;
  };

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      {
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        const ClaimScope scope(job.claim);
        Guarded("Error in a background job", job.action);
      }
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
} pool;

/// The thread that runs the frames, once one has.
std::atomic<std::thread::id> frameThread;

/// Before the first frame the thread that starts the app is taken for it, as `MainThread::IsCurrent` does, so that the
/// work it asks for while loading is ordered too.
bool IsFrameThread() {
  const std::thread::id frames = frameThread;
  return frames == std::this_thread::get_id() || (frames == std::thread::id() && !currentClaim);
}

void RunPostedActions() {
  while (true) {
    const std::vector<Action> actions = inbox.Take(Time::IsStepped());
    if (actions.empty()) return;
    for (const Action& action : actions) Guarded("Error in a posted action", action);
  }
}

}  // namespace

void MainThread::Post(Action action) { inbox.Post(std::move(action)); }

void MainThread::RunContinuations() {
  frameThread = std::this_thread::get_id();
  RunPostedActions();
  detail::ResumeWaitingTasks();
  RunPostedActions();
}

bool MainThread::IsCurrent() {
  const std::thread::id frames = frameThread;
  return frames == std::thread::id() || frames == std::this_thread::get_id();
}

void MainThread::SettlePendingWork() {
  if (Time::IsStepped()) inbox.AwaitSettled();
}

void MainThread::Shutdown() {
  // Whatever is dropped may post more as it goes.
  do {
    pool.Join();
    detail::DropSuspendedTasks();
  } while (!inbox.Take(false).empty());
}

namespace {

Claim::~Claim() { inbox.AddPending(-1); }

}  // namespace

PendingWork::PendingWork() {
  auto claim = std::make_shared<Claim>(NextPlace(true));
  lastMadeClaim = claim.get();
  claim_ = std::move(claim);
  inbox.AddPending(1);
}

void PostToPool(Action job) { pool.Post(std::move(job)); }

}  // namespace orvessa
