#pragma once

#include <string>
#include <typeindex>

#include "input/character/collectable_type.h"
#include "platform/scene/scene_object.h"

/// What world objects may do to whatever moves through a level. They find these on the touching collider's object.
namespace orvessa::input {

/// An item that can be collected.
class Collectable {
 public:
  virtual ~Collectable() = default;
  /// The item's own class, by which collectors count.
  virtual std::type_index GetItemType() const { return typeid(*this); }
  virtual CollectableType GetCollectableType() const = 0;
  virtual int GetAmount() const = 0;
  virtual int GetScore() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// A collector.
class CanCollect {
 public:
  virtual ~CanCollect() = default;
  /// Whether it accepts the item now; asked before `Collect`.
  virtual bool CanCollectItem(Collectable& collectable) = 0;
  /// Answers whether the item was taken.
  virtual bool Collect(Collectable& collectable) = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// A character that traps can catch.
class CanBeTrapped {
 public:
  virtual ~CanBeTrapped() = default;
  virtual bool CanBeTrappedNow() const = 0;
  virtual void OnEnterTrap() = 0;
  virtual void OnExitTrap() = 0;
  virtual SceneObject& GetTransform() const = 0;
};

/// A character that boosters can speed up.
class CanBeBoosted {
 public:
  virtual ~CanBeBoosted() = default;
  /// `time` is in seconds.
  virtual void Boost(float amount, float time) = 0;
};

/// What a character found when it looked for something to hint at.
struct TraceHintResult {
  bool hasResult = false;
  std::string hint;
};

}  // namespace orvessa::input
