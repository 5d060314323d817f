#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/main_thread.h"
#include "platform/core/wait.h"

namespace orvessa {

template <class T = void>
class Task;

namespace detail {

/// A task's outcome, shared between its producer and everyone who holds the task.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
 public:
  ~TaskCore();  ///< Logs an error that nobody looked at.

  bool IsDone() const { return done_; }
  /// Done, in a way that does not depend on how fast other threads are: on a stepped clock, a task that another
  /// thread completed counts as done on the main thread only from the continuation phase that runs its continuations.
  bool IsDoneHere() const { return done_ && seen_; }
  bool HasError() const { return done_ && error_; }
  std::exception_ptr ObserveError();
  /// Throws the error, or std::logic_error while the task runs.
  void RequireSuccess();
  /// Posts the continuation once the task is done.
  void WhenDone(std::function<void()> continuation);
  /// True for the first caller only, who must then call Complete.
  bool Claim() { return !claimed_.exchange(true); }
  void Complete(std::exception_ptr error = nullptr);

 private:
  std::mutex mutex_;
  std::atomic<bool> claimed_ = false, done_ = false, observed_ = false, seen_ = false;
  std::exception_ptr error_;
  std::vector<std::function<void()>> continuations_;
};

template <class T>
using StoredResult = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskState : TaskCore {
  std::optional<StoredResult<T>> value;
};

/// What all task coroutines share: they start at once, and are known to the runtime until they end.
class TaskPromiseBase {
 public:
  TaskPromiseBase() = default;
  /// A member coroutine keeps its object's memory alive, where a shared_ptr owns it.
  template <class Owner, class... Args>
    requires requires(Owner& owner) { owner.weak_from_this(); }
  explicit TaskPromiseBase(Owner& owner, Args&...) : owner_(owner.weak_from_this().lock()) {}
  ~TaskPromiseBase();

  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }

  struct WaitAwaiter {
    TaskPromiseBase& promise;
    Wait wait;
    std::exception_ptr error;

    bool await_ready() const { return wait.IsOver(); }
    void await_suspend(std::coroutine_handle<> self);
    void await_resume() const;
  };
  template <class T>
  struct TaskAwaiter {
    TaskPromiseBase& promise;
    Task<T> task;

    bool await_ready() const { return task.IsDoneHere(); }
    void await_suspend(std::coroutine_handle<> self) { task.WhenDone(promise.Suspend(self)); }
    T await_resume() const { return task.Result(); }
  };

  WaitAwaiter await_transform(Wait wait) { return {*this, std::move(wait), nullptr}; }
  template <class T>
  TaskAwaiter<T> await_transform(Task<T> task) {
    return {*this, std::move(task)};
  }

 private:
  /// Gives the action that resumes the coroutine; it does nothing once the runtime has dropped the task.
  std::function<void()> Suspend(std::coroutine_handle<> self);

  std::shared_ptr<const void> owner_;
  unsigned long long id_ = 0;
};

template <class T>
struct TaskPromise;

}  // namespace detail

/// A result that comes later. A coroutine that returns one starts at once, runs on the main thread only, and may
/// `co_await` other tasks and any Wait. It goes on when its component is disabled or destroyed (check IsAlive after a
/// wait), and that component's memory stays valid until it ends. Copies share the result. A task may be dropped: an
/// error that nobody looks at is logged.
template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  /// No task: never done.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  explicit operator bool() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->IsDone(); }
  /// See `detail::TaskCore::IsDoneHere`: what an await asks, so that a stepped run repeats exactly.
  bool IsDoneHere() const { return state_ && state_->IsDoneHere(); }
  bool IsFaulted() const { return state_ && state_->HasError(); }
  bool Succeeded() const { return IsDone() && !IsFaulted(); }
  /// Null unless faulted. Counts as looking at the error.
  std::exception_ptr Error() const { return state_ ? state_->ObserveError() : nullptr; }

  /// Throws the task's own error, or std::logic_error while it runs. A result that cannot be copied is moved out.
  T Result() const {
    State().RequireSuccess();
    if constexpr (std::is_copy_constructible_v<T>) {
      return *state_->value;
    } else if constexpr (!std::is_void_v<T>) {
      return std::move(*state_->value);
    }
  }
  /// The action runs on the main thread after the task has ended, either way.
  void WhenDone(std::function<void()> action) const { State().WhenDone(std::move(action)); }

 private:
  detail::TaskState<T>& State() const {
    if (!state_) throw std::logic_error("The task is empty");
    return *state_;
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

/// The producing end of a task. Any thread may complete it; only the first outcome counts. Copies share the task.
template <class T = void>
class TaskSource {
 public:
  Task<T> GetTask() const { return Task<T>(state_); }

  void SetResult(detail::StoredResult<T> value = {}) const {
    if (!state_->Claim()) return;
    state_->value.emplace(std::move(value));
    state_->Complete();
  }
  void SetError(std::exception_ptr error) const {
    if (state_->Claim()) state_->Complete(std::move(error));
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_ = std::make_shared<detail::TaskState<T>>();
};

namespace detail {

template <class T>
struct TaskPromiseWithSource : TaskPromiseBase {
  using TaskPromiseBase::TaskPromiseBase;
  Task<T> get_return_object() const { return source.GetTask(); }
  void unhandled_exception() const { source.SetError(std::current_exception()); }

  TaskSource<T> source;
};

template <class T>
struct TaskPromise : TaskPromiseWithSource<T> {
  using TaskPromiseWithSource<T>::TaskPromiseWithSource;
  void return_value(T value) const { this->source.SetResult(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseWithSource<void> {
  using TaskPromiseWithSource<void>::TaskPromiseWithSource;
  void return_void() const { source.SetResult(); }
};

}  // namespace detail

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
  TaskSource<T> source;
  source.SetResult(std::move(value));
  return source.GetTask();
}

template <class T = void>
Task<T> FailedTask(std::exception_ptr error) {
  TaskSource<T> source;
  source.SetError(std::move(error));
  return source.GetTask();
}

/// Ends after so much real time.
Task<> Delay(double seconds);

/// Runs `work` on a pool thread. It must not touch the scene.
template <class Work, class T = std::invoke_result_t<Work>>
Task<T> RunOnPool(Work work) {
  TaskSource<T> source;
  PostToPool([source, work = std::move(work)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        source.SetResult();
      } else {
        source.SetResult(work());
      }
    } catch (...) {
      source.SetError(std::current_exception());
    }
  });
  return source.GetTask();
}

/// Ends with the task, but never fails: look at the task afterwards.
template <class T>
Task<> WhenSettled(const Task<T>& task) {
  if (task.IsDoneHere()) return CompletedTask();
  TaskSource<> source;
  task.WhenDone([source] { source.SetResult(); });
  return source.GetTask();
}

/// Ends when all have ended, with their results in order or with the error of the first in the list that failed.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (const auto& task : tasks) {
    co_await WhenSettled(task);
    task.Error();
  }
  std::vector<T> results;
  for (const auto& task : tasks) results.push_back(task.Result());
  co_return results;
}

/// The index of the first task to end, in success or failure. `WhenAny(work, Delay(5))` is a time-out.
template <class... T>
Task<int> WhenAny(const Task<T>&... tasks) {
  TaskSource<int> source;
  int index = 0;
  (tasks.WhenDone([source, mine = index++] { source.SetResult(mine); }), ...);
  return source.GetTask();
}

/// How a task's failure is reported to people: "One or more errors occurred. (what)".
std::string FaultText(const std::exception_ptr& error);

}  // namespace orvessa
