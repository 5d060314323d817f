#pragma once

#include <bitset>
#include <map>

#include "platform/device/input.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/events/handlers.h"

namespace orvessa {

/// Turns device events into the calls of `handlers.h` and into typing.
class EventRouter {
 public:
  static constexpr float kDragThreshold = 10;  ///< Pixels.

  void Route(const InputEvent& event);

 private:
  /// What is known of one finger, or of the mouse.
  struct Touch {
    UiPointerEvent event;
    Ref<SceneObject> hit;  ///< Under the press, until a drag has been offered.
    Ref<SceneObject> pressed;
    Ref<SceneObject> hovered;
    Ref<IDragHandler> dragged;
  };

  void On(const PointerEvent& event);
  void On(const WheelEvent& event);
  void On(const KeyEvent& event);
  void On(const TextEvent& event);
  static void Press(Touch& touch);
  static void Move(Touch& touch);
  static void Release(Touch& touch);
  static void Hover(Touch& touch, Ref<SceneObject> receiver);

  std::map<int, Touch> touches_;
  /// The modifier keys down after the events routed so far. A frame may bring a whole shortcut (Control down, A
  /// down, both up), so the state at the frame's end would miss it.
  std::bitset<4> modifiers_;
};

/// The object at or above `hit` that receives its presses, if any.
Ref<SceneObject> PointerReceiver(Ref<SceneObject> hit);

}  // namespace orvessa
