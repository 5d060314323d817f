#include "platform/core/main_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/task_runtime.h"
#include "platform/core/time.h"

namespace orvessa {
namespace {

using Action = std::function<void()>;

// These two are statics with their own shutdown, as other threads reach them at any time.

class Inbox {
 public:
  void Post(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
  }

  void AddPending(int change) {
    std::lock_guard lock(mutex_);
    if ((pending_ += change) == 0) settled_.notify_all();
  }

  void AwaitSettled() {
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return pending_ == 0; });
  }

  std::vector<Action> Take(bool afterPendingWork) {
    std::unique_lock lock(mutex_);
    if (afterPendingWork) settled_.wait(lock, [this] { return pending_ == 0; });
    return std::exchange(actions_, {});
  }

 private:
  std::mutex mutex_;
  std::condition_variable settled_;
  std::vector<Action> actions_;
  int pending_ = 0;
} inbox;

class Pool {
 public:
  ~Pool() { Join(); }

  void Post(Action job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({PendingWork(), std::move(job)});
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

PendingWork::PendingWork() : claim_(nullptr, [](void*) { inbox.AddPending(-1); }) { inbox.AddPending(1); }

void PostToPool(Action job) { pool.Post(std::move(job)); }

}  // namespace orvessa
