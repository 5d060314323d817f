#pragma once

#include "platform/scene/component.h"

/// Objects whose lives hang on one another.
namespace orvessa::util {

/// Removes its object once the target is gone, or when there is none.
class DestroyWithTarget : public Component {
 public:
  Ref<SceneObject> target;

 private:
  void OnFrame() override {
    if (!target) Object().Destroy();
  }
};

/// Takes the listed objects with it when it is destroyed.
class LinkedObjectsController : public Component {
 public:
  std::vector<Ref<SceneObject>> objects;

  void AddObject(Ref<SceneObject> object) { objects.push_back(object); }
  /// However often it is listed.
  void RemoveObject(Ref<SceneObject> object) { std::erase(objects, object); }

 private:
  void OnDestroy() override {
    for (const auto& object : objects) {
      if (object) object->Destroy();
    }
  }
};

}  // namespace orvessa::util
