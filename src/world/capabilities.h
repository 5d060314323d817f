#pragma once

#include "input/character/capabilities.h"

/// What world objects offer to one another, and ask of the bodies that touch them. See also player/core/capabilities.h.
namespace orvessa::world {

using input::CollectableType;

/// A body that landing targets may pull in.
class CanAutoLand {
 public:
  virtual ~CanAutoLand() = default;
  virtual bool AutoLandActive() const = 0;
  virtual SceneObject& GetTransform() const = 0;
};

class Grabbable;

/// A body that holds on to things.
class CanGrab {
 public:
  virtual ~CanGrab() = default;
  virtual SceneObject& GetTransform() const = 0;
  virtual void OnStartGrabbing(Grabbable& grabbable) = 0;
};

/// Something to hold on to.
class Grabbable {
 public:
  virtual ~Grabbable() = default;
  virtual void DidStopGrabbing(CanGrab& canGrab) = 0;
};

/// A body that push-out volumes move.
class CanBePushedByVolume {
 public:
  virtual ~CanBePushedByVolume() = default;
  virtual SceneObject& GetTransform() const = 0;
  virtual bool ShouldBePushed() const = 0;
};

/// Something other than a collectable that counts toward the level's maximum score.
class CanAddToScore {
 public:
  virtual ~CanAddToScore() = default;
  virtual int GetScore() const = 0;
};

/// Marks a collectable whose amount goes to its collector's oxygen meter.
class RefillsOxygen {
 public:
  virtual ~RefillsOxygen() = default;
};

/// A collectable that can be turned into one to avoid.
class BadItemConvertable {
 public:
  virtual ~BadItemConvertable() = default;
  virtual void ConvertToBadItem() = 0;
  virtual void ConvertToGoodItem() = 0;
  virtual CollectableType GetCollectableType() const = 0;
  virtual bool IsMarkedBad() const = 0;
};

/// A collectable that can become another kind.
class CollectableTypeChangeable {
 public:
  virtual ~CollectableTypeChangeable() = default;
  virtual void ConvertType(CollectableType newType) = 0;
  /// To a random kind other than `newType`.
  virtual void ConvertToAnyOtherType(CollectableType newType) = 0;
  virtual void ConvertToRandomType() = 0;
};

/// A part of a delivery course that takes on the course's kind.
class CarryRelatedElement {
 public:
  virtual ~CarryRelatedElement() = default;
  virtual void SetType(CollectableType type) = 0;
};

/// A door that closes a course behind the player.
class ICanLock {
 public:
  virtual ~ICanLock() = default;
  virtual void Lock() = 0;
  virtual bool IsLocked() const = 0;
  virtual void Open() = 0;
};

}  // namespace orvessa::world
