#pragma once

#include <functional>
#include <utility>

#include "platform/scene/component.h"

namespace orvessa::util {

/// Calls back once, when an object is next activated.
class WaitForObjectEnabled final : public Component {
 public:
  /// Replaces a callback that is still waiting. An object that is active already must be activated anew.
  static void WaitForObject(Ref<SceneObject> target, std::function<void()> callback) {
    if (!target) {
      Log::Error("WaitForObject failed, gameObject is Null");
      return;
    }
    WaitForObjectEnabled& waiter = target->GetOrAdd<WaitForObjectEnabled>();
    waiter.onEnabledCallback_ = std::move(callback);
  }

 private:
  void OnEnable() override {
    const auto callback = std::exchange(onEnabledCallback_, nullptr);
    if (!callback) return;
    // First, so that the callback may wait for the same object again.
    DestroyNow();
    callback();
  }

  std::function<void()> onEnabledCallback_;
};

class DisableOnAwake final : public Component {
  void OnCreate() override { Object().SetActive(false); }
};

}  // namespace orvessa::util
