#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace orvessa::level {

/// A tag whose type is known only at run time. Empty stands for no tag, and adding or removing it does nothing.
template <class T>
class AnyTag {
 public:
  AnyTag() = default;
  template <std::derived_from<T> U>
  explicit AnyTag(U tag) : type_(typeid(U)), tag_(std::make_shared<U>(std::move(tag))) {}

  explicit operator bool() const { return tag_ != nullptr; }
  std::type_index Type() const { return type_; }
  T* Get() const { return tag_.get(); }

 private:
  std::type_index type_ = typeid(void);
  std::shared_ptr<T> tag_;
};

/// A blackboard of tags that derive from `T`: at most one of each type, found by that exact type.
/// A pointer or reference to a tag holds until the tag is removed or replaced.
template <class T>
class TagsContainer {
 public:
  /// Replaces a tag of the same type: `AddTag<LevelInCutscene>()`, `AddTag(DisableForTime{.time = 1})`.
  template <std::derived_from<T> U>
  U& AddTag(U tag = {}) {
    AddTag(AnyTag<T>(std::move(tag)));
    return *GetTag<U>();
  }
  void AddTag(const AnyTag<T>& tag) {
    if (tag) tags_[tag.Type()] = tag;
  }
  /// The given tag is stored only when there is none of its type.
  template <std::derived_from<T> U>
  U& GetOrAddTag(U tag = {}) {
    U* stored = GetTag<U>();
    return stored ? *stored : AddTag(std::move(tag));
  }

  /// Null when there is none.
  template <std::derived_from<T> U>
  U* GetTag() const {
    const auto found = tags_.find(typeid(U));
    return found == tags_.end() ? nullptr : static_cast<U*>(found->second.Get());
  }
  template <std::derived_from<T> U>
  bool HasTag() const {
    return tags_.contains(typeid(U));
  }
  template <class... U>
  bool HasTags() const {
    return (HasTag<U>() && ...);
  }
  template <class... U>
  bool HasAnyTag() const {
    return (HasTag<U>() || ...);
  }

  template <std::derived_from<T> U>
  void RemoveTag() {
    tags_.erase(typeid(U));
  }
  /// Removes whichever tag of that type is stored.
  void RemoveTag(const AnyTag<T>& tag) { tags_.erase(tag.Type()); }

 private:
  std::unordered_map<std::type_index, AnyTag<T>> tags_;
};

}  // namespace orvessa::level
