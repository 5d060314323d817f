/*
 * Switches objects on or off by their distance to the nearest invokers, in passes that OnFrame
 * starts at intervals. The passes work on two cached lists, which are filled on creation, on
 * request, and when a pass meets a destroyed entry.
 */
#include "level/performance/world_object_activation.h"

#include "platform/core/process_state.h"
#include "platform/scene/scene.h"

namespace orvessa::level {
namespace {

Ref<WorldObjectActivationManager>& CurrentManager() { return ProcessState<Ref<WorldObjectActivationManager>>(); }

}  // namespace

Ref<WorldObjectActivationManager> WorldObjectActivationManager::Current() { return CurrentManager(); }

void WorldObjectActivationManager::UpdateComponentsList() {
  // Inactive objects must be included, since a pass switches far objects off and could otherwise
  // not wake them after the list is renewed.
  components_ = Scene::FindAll<WorldObjectActivationComponent>(Inactive::Include);
}

void WorldObjectActivationManager::UpdateInvokersList() {
  invokers_ = Scene::FindAll<WorldObjectActivationInvoker>(Inactive::Include);
}

void WorldObjectActivationManager::OnCreate() {
  if (const auto older = std::exchange(CurrentManager(), this)) older->Destroy();
  UpdateComponentsList();
  UpdateInvokersList();
}

void WorldObjectActivationManager::OnFrame() {
  elapedTime_ += Time::Delta();
  if (elapedTime_ < updateInterval) return;
  // The excess is dropped, so passes are at least the interval apart: with 0.2 s frames and 0.5 s,
  // one comes every 0.6 s.
  elapedTime_ = 0;
  RunPass();
}

void WorldObjectActivationManager::RunPass() {
  // By index, because an object that wakes up may ask for a new list.
  for (size_t i = 0; i < components_.size(); ++i) {
    const Ref<WorldObjectActivationComponent> component = components_[i];
    // A destroyed entry ends the pass once the list is renewed. The remaining objects keep their
    // state until the next pass.
    if (!component) return UpdateComponentsList();
    if (!component->allowControl) continue;

    bool isNear = false;
    for (const auto& invoker : invokers_) {
      if (!invoker) return UpdateInvokersList();
      isNear = Distance(invoker->Object().Position(), component->Object().Position()) <= component->activationDistance;
      if (isNear) break;
    }
    // With no invokers at all, isNear stays false and every controlled object goes off.
    component->Object().SetActive(isNear);
  }
}

}  // namespace orvessa::level
