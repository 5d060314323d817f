#include "platform/scene/component.h"

#include "platform/scene/scene_runtime.h"

namespace orvessa {
namespace {

Routine WaitThenCall(float seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

Component::Component(const Component& original) : Entity(original), enabled_(original.enabled_) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && object_) SceneRuntime::Get().Refresh(*this);
}

void Component::Destroy(float delay) { SceneRuntime::Get().DestroyLater(*this, delay); }

void Component::DestroyNow() { SceneRuntime::Get().DestroyNow(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (dying_ || !object_ || !object_->IsActive()) {
    Log::Warn("{}: No routine starts on an inactive object", ClassName());
    return {};
  }
  return SceneRuntime::Get().StartRoutine(*this, std::move(routine));
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action) {
  return StartRoutine(WaitThenCall(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
  if (!attachments_) return;
  for (RoutineHandle& routine : std::exchange(attachments_->routines, {})) routine.Stop();
}

void Component::Keep(Subscription subscription) {
  if (!dying_) GetAttachments().kept.push_back(std::move(subscription));
}

void Component::KeepWhileEnabled(Subscription subscription) {
  if (!dying_) GetAttachments().keptWhileEnabled.push_back(std::move(subscription));
}

Component::Attachments& Component::GetAttachments() {
  if (!attachments_) attachments_ = std::make_shared<Attachments>();
  return *attachments_;
}

void Component::OnPhysicsStep() { SceneRuntime::Get().NoteAbsentHook(*this, OptionalHook::PhysicsStep); }
void Component::OnFrame() { SceneRuntime::Get().NoteAbsentHook(*this, OptionalHook::Frame); }
void Component::OnLateFrame() { SceneRuntime::Get().NoteAbsentHook(*this, OptionalHook::LateFrame); }
void Component::OnTransformChanged() { SceneRuntime::Get().NoteAbsentHook(*this, OptionalHook::TransformChanged); }

}  // namespace orvessa
