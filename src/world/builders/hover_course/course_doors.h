#pragma once

#include "platform/scene/component.h"
#include "world/capabilities.h"
#include "world/objects/collectables/type_visuals.h"

namespace orvessa::world {

/// A gate that shows its course's kind.
class HoverCourseGate : public Component, public CarryRelatedElement {
 public:
  CollectableType type = CollectableType::Shape;
  std::vector<TypeVisuals> visualsList;

  void SetType(CollectableType newType) override {
    type = newType;
    ShowVisualsOf(visualsList, type);
  }

 private:
  void OnFirstFrame() override { SetType(type); }
};

/// Closes a course that is done.
class LockableDoor : public Component, public ICanLock {
 public:
  Ref<SceneObject> door;  ///< The part that blocks.
  bool isLocked = false;

  void Lock() override { SetLocked(true); }
  void Open() override { SetLocked(false); }
  bool IsLocked() const override { return isLocked; }

 private:
  void OnCreate() override { SetLocked(isLocked); }
  void SetLocked(bool locked) {
    door->SetActive(locked);
    isLocked = locked;
  }
};

}  // namespace orvessa::world
