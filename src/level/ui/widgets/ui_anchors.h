#pragma once

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::level {

/// Keeps its rectangle at another's upper-right corner.
class AnchorToOtherUI : public Component {
 public:
  Ref<RectTransform> other;
  Vector2 offset;

 private:
  void OnFrame() override;
};

/// Keeps an element that is anchored at the canvas's centre over an object in the world.
class AttachUITo3dObject : public Component {
 public:
  Ref<RectTransform> uiElement;
  Vector2 offset;  ///< In the canvas's units.
  Ref<SceneObject> trackedObject;
  Ref<Camera> camera;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::level
