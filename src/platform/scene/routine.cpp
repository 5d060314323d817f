/*
 * Steps coroutines through the frame: Start runs one to its first wait, and Poll resumes it when
 * phase and wait allow. Awaited routines form a chain through promise_type::nested, and Innermost
 * finds the link to resume. A routine may stop itself while it runs, so stopped_ marks the end and
 * its coroutine frame is destroyed only once the step is over.
 */
#include "platform/scene/routine.h"

#include "platform/scene/routine_run.h"
#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

RoutinePhase PhaseOf(const Wait& wait) {
  if (wait.GetKind() == Wait::Kind::PhysicsStep) return RoutinePhase::PhysicsStep;
  return wait.GetKind() == Wait::Kind::EndOfFrame ? RoutinePhase::EndOfFrame : RoutinePhase::Frame;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  std::swap(handle_, other.handle_);
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
  // Advance takes a set nested for a routine to enter, so it is cleared before the child's frame
  // goes with this awaiter.
  parent.nested = nullptr;
  if (const auto& error = child.handle_.promise().error) std::rethrow_exception(error);
}

RoutineHandle::RoutineHandle(const RoutineHandle& other) {
  // While a clone is being made the copy stays empty, so stopping it cannot end the original's
  // routine.
  if (!detail::activeClone) run_ = other.run_;
}

bool RoutineHandle::IsRunning() const {
  const auto run = run_.lock();
  return run && run->IsRunning();
}

void RoutineHandle::Stop() {
  if (const auto run = run_.lock()) run->Stop();
}

Routine::promise_type& RoutineRun::Innermost() const {
  Routine::Handle handle = routine_->handle_;
  while (handle.promise().nested && !handle.promise().nested.done()) handle = handle.promise().nested;
  return handle.promise();
}

void RoutineRun::Start() { Advance(); }

void RoutineRun::Poll(RoutinePhase phase) {
  if (!IsRunning() || executing_) return;
  const Wait& wait = Innermost().wait;
  if (PhaseOf(wait) != phase) return;

  // A condition lives in the routine's frame, and may stop the routine or destroy its owner.
  const Component& owner = *owner_;
  bool over = false;
  executing_ = true;
  try {
    // Only the Frame phase asks the wait itself; for the other two, reaching the phase is enough.
    over = phase != RoutinePhase::Frame || wait.IsOver();
  } catch (...) {
    SceneRuntime::ReportError(owner, "routine");
    stopped_ = true;
  }
  executing_ = false;

  if (stopped_) {
    routine_.reset();
  } else if (over) {
    Advance();
  }
}

void RoutineRun::Advance() {
  Component& owner = *owner_;
  executing_ = true;
  // Entering a nested routine and returning from one take no time: go on until one of them really waits.
  for (bool waits = false; !waits && !stopped_;) {
    const auto current = Routine::Handle::from_promise(Innermost());
    current.resume();
    if (routine_->handle_.done()) {
      stopped_ = true;
      if (const auto& error = routine_->handle_.promise().error) SceneRuntime::ReportError(owner, "routine", error);
    }
    // A finished routine hands over to its parent, and one with nested set to its child, both
    // within this call.
    waits = !current.done() && !current.promise().nested;
  }
  executing_ = false;
  if (stopped_) routine_.reset();
}

void RoutineRun::Stop() {
  if (std::exchange(stopped_, true)) return;
  // During a step the frame is still running code; Poll or Advance resets it afterwards.
  if (!executing_) routine_.reset();
}

}  // namespace orvessa
