#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace orvessa::level {

/// Passes entries into its trigger volume to a callback.
class TriggerController : public Component {
 public:
  void Init(std::function<void(Collider&)> callback) { onTriggerEnterCallback_ = std::move(callback); }

 private:
  void OnTriggerEnter(Collider& other) override {
    if (onTriggerEnterCallback_) onTriggerEnterCallback_(other);
  }

  std::function<void(Collider&)> onTriggerEnterCallback_;
};

}  // namespace orvessa::level
