#pragma once

#include <typeinfo>

#include "platform/core/process_state.h"
#include "platform/scene/scene.h"

namespace orvessa::app {
namespace singleton_detail {

template <class T>
struct Slot {
  Ref<T> instance;
};

void WarnOfSecondInstance(const std::type_info& type);

}  // namespace singleton_detail

/// Base of a manager that exists once in the process and outlives scene loads. T is the derived class. A second one
/// removes itself from its object when it is created, without its DoOnAwake having run.
template <class T>
class SingletonAppManager : public Component {
 public:
  static constexpr bool kCloneable = false;

  /// Empty before the manager is created and once it is destroyed.
  static Ref<T> Instance() { return Registered(); }
  static void SetInstance(Ref<T> instance) { Registered() = instance; }
  static bool HasInstance() { return static_cast<bool>(Registered()); }

 protected:
  /// Forgets the instance. The end of the process does so by itself.
  static void ResetOnLoad() { Registered() = nullptr; }

  /// The creation hook of the registered instance.
  virtual void DoOnAwake() {}

 private:
  static Ref<T>& Registered() { return ProcessState<singleton_detail::Slot<T>>().instance; }

  void OnCreate() final {
    T* self = static_cast<T*>(this);
    if (HasInstance() && Registered().Get() != self) {
      singleton_detail::WarnOfSecondInstance(typeid(T));
      DestroyNow();
      return;
    }
    Registered() = self;
    Scene::KeepAcrossLoads(Object());
    DoOnAwake();
  }
};

/// Base of a component that can be reached from anywhere for as long as its scene lasts. T is the derived class. The
/// one created last is the instance.
template <class T>
class TemporarySingleton : public Component {
 public:
  /// Empty while there is none.
  static Ref<T> Instance() { return Registered(); }
  static void SetInstance(Ref<T> instance) { Registered() = instance; }

 protected:
  static void ResetOnLoad() { Registered() = nullptr; }

  virtual void DoOnAwake() {}
  /// Instance is already empty here.
  virtual void DoOnDestroy() {}

 private:
  static Ref<T>& Registered() { return ProcessState<singleton_detail::Slot<T>>().instance; }

  void OnCreate() final {
    Registered() = static_cast<T*>(this);
    DoOnAwake();
  }

  void OnDestroy() final {
    if (Registered() != Ref<T>(static_cast<T*>(this))) {
      Log::Error("TemporarySingleton: instance not as expected. nulling anyways.");
    }
    Registered() = nullptr;
    DoOnDestroy();
  }
};

}  // namespace orvessa::app
