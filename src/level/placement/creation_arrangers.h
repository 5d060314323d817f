#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::level {

/// When it is created, its object takes the place of another, which becomes its child. World poses stay.
class ParentSwapComponent : public Component {
 public:
  Ref<SceneObject> originalParent;

 private:
  void OnCreate() override {
    Object().SetParent(originalParent->Parent());
    originalParent->SetParent(&Object());
  }
};

/// Switches objects on or off when it is created.
class ToggleObjectsOnAwake : public Component {
 public:
  struct Entry {
    bool enabled = true;
    Ref<SceneObject> target;
  };

  std::vector<Entry> entries;

 private:
  void OnCreate() override {
    for (const Entry& entry : entries) entry.target->SetActive(entry.enabled);
  }
};

}  // namespace orvessa::level
