#pragma once

#include "platform/scene/component.h"

namespace orvessa {

/// The object's first T, a class or an interface, if that component is enabled and the object active.
template <class T>
T* FindRunning(const SceneObject& object) {
  const Ref<T> found = object.Find<T>();
  if (!found) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return found->IsActiveAndEnabled() ? found.Get() : nullptr;
  } else {
    return found.template As<Component>()->IsActiveAndEnabled() ? found.Get() : nullptr;
  }
}

}  // namespace orvessa
