#pragma once

#include <cstdint>
#include <vector>

namespace orvessa {

class Component;

/// The hooks that the runtime stops calling for a class that does not override them.
enum class OptionalHook { PhysicsStep, Frame, LateFrame, TransformChanged };

constexpr uint8_t Bit(OptionalHook hook) { return 1 << static_cast<int>(hook); }

/// The components that get one of the three frame hooks, in calling order. Internal to the scene runtime.
class HookList {
 public:
  explicit HookList(OptionalHook hook) : hook_(hook) {}

  /// By execution order, then creation order.
  static bool RunsBefore(const Component* a, const Component* b);

  /// Joins from the next Run on.
  void Add(Component& component);
  /// Safe while running.
  void Remove(Component& component);
  void Run();

 private:
  template <void (Component::*Hook)()>
  void RunEach(const char* hookName);
  void Tidy();
  int& PositionOf(Component& component) const;

  OptionalHook hook_;
  std::vector<Component*> components_;  ///< Null where one was removed.
  size_t sortedCount_ = 0;              ///< Those after it have not joined yet.
  bool untidy_ = false;
};

}  // namespace orvessa
