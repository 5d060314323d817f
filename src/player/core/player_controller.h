#pragma once

#include "platform/scene/scene_object.h"
#include "player/core/player_tags.h"

namespace orvessa {
class Animator;
}

namespace orvessa::player {

/// A player or a bot, as world objects see it.
class IPlayerController {
 public:
  virtual ~IPlayerController() = default;
  virtual SceneObject& GetTransform() const = 0;
  virtual Ref<Animator> GetAnimator() const = 0;
  virtual PlayerTags& GetTagsObject() = 0;

  /// Replaces a tag of the same type: `AddTag<InGeyserTag>()`, `AddTag(DisableForTime{.time = 1})`.
  template <class T>
  T& AddTag(T tag = {}) {
    return GetTagsObject().AddTag(std::move(tag));
  }
  /// Null when there is none; holds until the tag is removed or replaced.
  template <class T>
  T* GetTag() {
    return GetTagsObject().GetTag<T>();
  }
  template <class T>
  bool HasTag() {
    return GetTagsObject().HasTag<T>();
  }
  template <class T>
  void RemoveTag() {
    GetTagsObject().RemoveTag<T>();
  }
};

/// A vehicle, or a part of one, that stands for its driver.
class IPlayerControllerContainer {
 public:
  virtual ~IPlayerControllerContainer() = default;
  /// Empty without a driver.
  virtual Ref<IPlayerController> GetPlayerController() const = 0;
};

}  // namespace orvessa::player
