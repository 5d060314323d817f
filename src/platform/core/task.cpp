#include "platform/core/task.h"

#include <map>

#include "platform/core/log.h"
#include "platform/core/task_runtime.h"
#include "platform/core/time.h"

namespace orvessa {
namespace detail {
namespace {

/// Every task coroutine that is not running now. Ids are never reused, so a late resumption finds nothing.
struct SuspendedTasks {
  struct Entry {
    std::coroutine_handle<> handle;
    TaskPromiseBase::WaitAwaiter* polled = nullptr;
  };
  std::map<unsigned long long, Entry> entries;
  unsigned long long lastId = 0;
} suspended;

void Resume(unsigned long long id) {
  if (const auto entry = suspended.entries.extract(id)) entry.mapped().handle.resume();
}

/// An error in the condition ends the wait, and is thrown inside the task.
bool Poll(TaskPromiseBase::WaitAwaiter& awaiter) {
  try {
    return awaiter.wait.IsOver();
  } catch (...) {
    awaiter.error = std::current_exception();
    return true;
  }
}

}  // namespace

TaskCore::~TaskCore() {
  if (error_ && !observed_) Log::Exception("Unobserved task error", error_);
}

std::exception_ptr TaskCore::ObserveError() {
  if (!done_) return nullptr;
  observed_ = true;
  return error_;
}

void TaskCore::RequireSuccess() {
  if (!done_) throw std::logic_error("The task has not ended");
  if (const auto error = ObserveError()) std::rethrow_exception(error);
}

void TaskCore::WhenDone(std::function<void()> continuation) {
  std::lock_guard lock(mutex_);
  if (done_) {
    MainThread::Post(std::move(continuation));
  } else {
    continuations_.push_back(std::move(continuation));
  }
}

void TaskCore::Complete(std::exception_ptr error) {
  std::lock_guard lock(mutex_);
  error_ = std::move(error);
  done_ = true;
  if (!Time::IsStepped() || MainThread::IsCurrent()) {
    seen_ = true;
  } else {
    // Ahead of the continuations, so that they find it done.
    MainThread::Post([core = shared_from_this()] { core->seen_ = true; });
  }
  for (auto& continuation : std::exchange(continuations_, {})) MainThread::Post(std::move(continuation));
}

// A suspension that throws, as awaiting an empty task does, leaves its entry behind: both of these clear it.
TaskPromiseBase::~TaskPromiseBase() {
  if (id_ != 0) suspended.entries.erase(id_);
}

std::function<void()> TaskPromiseBase::Suspend(std::coroutine_handle<> self) {
  suspended.entries.erase(std::exchange(id_, ++suspended.lastId));
  suspended.entries[id_].handle = self;
  return [id = id_] { Resume(id); };
}

void TaskPromiseBase::WaitAwaiter::await_suspend(std::coroutine_handle<> self) {
  promise.Suspend(self);
  suspended.entries[promise.id_].polled = this;
}

void TaskPromiseBase::WaitAwaiter::await_resume() const {
  if (error) std::rethrow_exception(error);
}

void ResumeWaitingTasks() {
  const auto lastId = suspended.lastId;
  for (auto next = suspended.entries.begin(); next != suspended.entries.end() && next->first <= lastId;) {
    const auto [id, entry] = *next++;
    if (entry.polled && Poll(*entry.polled)) {
      Resume(id);
      next = suspended.entries.upper_bound(id);
    }
  }
}

void DropSuspendedTasks() {
  while (!suspended.entries.empty()) suspended.entries.extract(suspended.entries.begin()).mapped().handle.destroy();
}

}  // namespace detail

Task<> CompletedTask() {
  TaskSource<> source;
  source.SetResult();
  return source.GetTask();
}

Task<> Delay(double seconds) { co_await RealSeconds(seconds); }

Task<> WhenAll(std::vector<Task<>> tasks) {
  for (const auto& task : tasks) {
    co_await WhenSettled(task);
    task.Error();
  }
  for (const auto& task : tasks) task.Result();
}

std::string FaultText(const std::exception_ptr& error) {
  return "One or more errors occurred. (" + ErrorMessage(error) + ")";
}

}  // namespace orvessa
