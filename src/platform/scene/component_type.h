#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

/// The runtime's own bookkeeping about component classes. Nothing here is for game code.
namespace orvessa {

class Component;

namespace detail {

struct ComponentType {
  const std::type_info& info;
  int executionOrder;
  /// Null for a class that cannot be copied.
  Component* (*clone)(const Component&);
  int index = -1;
  /// A bit for each hook whose default has been reached: the class does not override it and is not called again.
  uint8_t absentHooks = 0;
};

template <class T>
constexpr auto CloneFunction() -> Component* (*)(const Component&) {
  if constexpr (std::conjunction_v<std::bool_constant<T::kCloneable>, std::is_copy_constructible<T>>) {
    return [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); };
  } else {
    return nullptr;
  }
}

template <class T>
inline constinit ComponentType componentType{typeid(T), T::kExecutionOrder, CloneFunction<T>()};

/// A look-up for one class or interface. It remembers the outcome of the cast for each component class.
struct TypeQuery {
  const std::type_info& info;
  void* (*cast)(Component&);
  std::vector<int32_t> offsets;

  /// Null when the component is no such thing.
  void* Match(Component& component);
};

template <class T>
inline constinit TypeQuery typeQuery{typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }, {}};

}  // namespace detail

/// The class's name without its namespaces.
std::string TypeName(const std::type_info& type);
/// The class's name as the source writes it in full, namespaces included.
std::string FullTypeName(const std::type_info& type);

}  // namespace orvessa
