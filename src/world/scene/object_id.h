#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// Names its object, so that scripts and gatherers can find it.
class ObjectId : public Component {
 public:
  std::string id;

  explicit ObjectId(std::string id = {}) : id(std::move(id)) {}

  /// The object last created with this id, or else the first in the scene, active or not; empty when there is none.
  static Ref<SceneObject> FindWithId(std::string_view objectId);

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

/// Keeps its object at a named one.
class SnapToObjectWithId : public Component {
 public:
  std::string id;
  Vector3 offset;  ///< In the world's axes.
  bool updateOnce = false;

 private:
  void OnFrame() override;

  Ref<SceneObject> target_;
};

}  // namespace orvessa::world
