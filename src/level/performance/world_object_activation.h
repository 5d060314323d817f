#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::level {

/// Its object is active only while an invoker is near.
class WorldObjectActivationComponent : public Component {
 public:
  bool allowControl = true;        ///< False exempts the object.
  float activationDistance = 100;  ///< Metres, inclusive.
};

/// Keeps the world around its object active.
class WorldObjectActivationInvoker : public Component {};

/// Keeps a large level cheap by switching its far objects off. A new manager replaces the one before.
class WorldObjectActivationManager : public Component {
 public:
  float updateInterval = 0.5f;  ///< Game seconds between passes.

  static Ref<WorldObjectActivationManager> Current();

  /// Call these after spawning objects that are to take part.
  void UpdateComponentsList();
  void UpdateInvokersList();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void RunPass();

  std::vector<Ref<WorldObjectActivationComponent>> components_;
  std::vector<Ref<WorldObjectActivationInvoker>> invokers_;
  float elapedTime_ = 0;
};

}  // namespace orvessa::level
