#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/task.h"

namespace orvessa {

/// A coroutine that is stepped by frames and dies with the component that started it. It may `co_await` any Wait, a
/// Task (for its result or error) and another Routine (whose error it receives). Nothing runs until it is passed to
/// Component::StartRoutine or awaited.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

 private:
  friend class RoutineRun;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

struct Routine::promise_type {
  struct WaitAwaiter {
    const Wait& wait;

    bool await_ready() const { return wait.IsOver(); }
    void await_suspend(Handle) const {}
    void await_resume() const {}
  };
  template <class T>
  struct TaskAwaiter : WaitAwaiter {
    Task<T> task;

    T await_resume() const { return task.Result(); }
  };
  struct NestedAwaiter {
    promise_type& parent;
    Routine child;

    bool await_ready() const { return false; }
    void await_suspend(Handle) { parent.nested = child.handle_; }
    void await_resume() const;
  };

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  WaitAwaiter await_transform(Wait next) { return {wait = std::move(next)}; }
  NestedAwaiter await_transform(Routine child) { return {*this, std::move(child)}; }
  template <class T>
  TaskAwaiter<T> await_transform(Task<T> task) {
    return {await_transform(Until([task] { return task.IsDoneHere(); })), task};
  }

  Wait wait;
  Handle nested;
  std::exception_ptr error;
};

class RoutineRun;

/// Names a started routine. Dropping it leaves the routine running. A copy names the same one, except in a clone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run_(std::move(run)) {}
  RoutineHandle(const RoutineHandle& other);
  RoutineHandle& operator=(const RoutineHandle&) = default;

  bool IsRunning() const;
  /// Harmless when it has ended. A routine that stops itself ends at its next wait.
  void Stop();

 private:
  std::weak_ptr<RoutineRun> run_;
};

}  // namespace orvessa
