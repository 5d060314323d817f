#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace orvessa {

class Entity;

namespace detail {

/// Names one life of one slot. Slot 0 never holds anything.
struct EntityId {
  uint32_t slot = 0, generation = 0;
  friend auto operator<=>(EntityId, EntityId) = default;
};
struct EntitySlot {
  Entity* entity = nullptr;
  uint32_t generation = 0;
};
extern constinit EntitySlot* entitySlots;

/// Set while a subtree is being cloned.
struct CloneMap;
extern constinit thread_local const CloneMap* activeClone;
EntityId RemapForClone(EntityId id);

[[noreturn]] void ThrowEmptyRef(const std::type_info& refType);

}  // namespace detail

/// What a Ref can point to: a scene object or a component.
class Entity : public std::enable_shared_from_this<Entity> {
 public:
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity();

  /// False once destroyed. Only a running hook or task of the entity itself can still be there to ask.
  bool IsAlive() const { return detail::entitySlots[id_.slot].generation == id_.generation; }

 protected:
  Entity();
  Entity(const Entity& original);

 private:
  template <class>
  friend class Ref;
  friend class SceneRuntime;

  /// Empties every Ref to this entity.
  void Retire();

  detail::EntityId id_;
};

/// A handle to a scene object, a component, or an interface of a component. It reads as empty once its target is
/// destroyed, and following an empty one throws MissingReferenceError. Main thread only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) {
    if (target) Point(*target);
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U& target) {
    Point(target);
  }
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// Within a clone, a Ref into the original subtree comes to point into the new one.
  Ref(const Ref& other) noexcept : id_(other.id_), offset_(other.offset_) {
    if (detail::activeClone) [[unlikely]]
      id_ = detail::RemapForClone(id_);
  }
  Ref& operator=(const Ref&) = default;

  /// Null when empty.
  T* Get() const {
    Entity* entity = Target();
    return entity ? reinterpret_cast<T*>(reinterpret_cast<char*>(entity) + offset_) : nullptr;
  }
  T& operator*() const {
    T* target = Get();
    if (!target) [[unlikely]]
      detail::ThrowEmptyRef(typeid(Ref));
    return *target;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return Target() != nullptr; }

  /// The same target as another class or interface; empty if it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Target());
  }

  /// Refs are equal when they name the same entity, even a destroyed one; a destroyed one also equals nullptr.
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
  size_t Hash() const { return static_cast<size_t>(id_.generation) << 32 | id_.slot; }

 private:
  Entity* Target() const {
    const detail::EntitySlot& slot = detail::entitySlots[id_.slot];
    return slot.generation == id_.generation ? slot.entity : nullptr;
  }

  template <class U>
  void Point(U& target) {
    const Entity* entity;
    if constexpr (std::is_base_of_v<Entity, U>) {
      entity = &target;
    } else {
      entity = &dynamic_cast<const Entity&>(target);
    }
    const T* typed = &target;
    id_ = entity->id_;
    offset_ = static_cast<int32_t>(reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(entity));
  }

  detail::EntityId id_;
  int32_t offset_ = 0;  ///< Of the T within its entity; the same in a clone.
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Entity> T>
Ref(T&) -> Ref<T>;

}  // namespace orvessa

template <class T>
struct std::hash<orvessa::Ref<T>> {
  size_t operator()(const orvessa::Ref<T>& ref) const { return ref.Hash(); }
};
