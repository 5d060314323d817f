#pragma once

#include <functional>
#include <vector>

#include "platform/scene/scene_object.h"

namespace orvessa {

/// Reuses scene objects that come and go often. A copy starts without spare objects.
class ObjectPool {
 public:
  using Hook = std::function<void(SceneObject&)>;
  struct Settings {
    std::function<SceneObject&()> create;
    Hook onTake = [](SceneObject& object) { object.SetActive(true); };
    Hook onReturn = [](SceneObject& object) { object.SetActive(false); };
    Hook onDiscard = [](SceneObject& object) { object.Destroy(); };
    int initialCapacity = 10;
    int maxSize = 10000;  ///< Objects returned beyond so many spares are discarded.
  };

  explicit ObjectPool(Settings settings);
  ObjectPool(const ObjectPool& other) : ObjectPool(other.settings_) {}
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// The spare returned last that is still alive, or a new object.
  SceneObject& Take();
  /// Throws std::logic_error for an object that is in the pool already.
  void Return(SceneObject& object);
  /// Discards all spares.
  void Clear();
  int SpareCount() const { return static_cast<int>(spares_.size()); }

 private:
  Settings settings_;
  std::vector<Ref<SceneObject>> spares_;
};

}  // namespace orvessa
