#pragma once

#include "platform/device/input.h"
#include "platform/scene/frame_loop.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

/// Real pointer events, a frame each, for tests of anything on a canvas.
namespace orvessa::test {

inline void SendInput(InputEvent event) {
  Input::Push(std::move(event));
  FrameLoop::Step(1.0 / 60);
}

inline Vector2 ScreenCenterOf(SceneObject& object) {
  Ui::UpdateLayouts();
  return RectOf(object).ScreenRect().Center();
}

inline void TapAt(Vector2 point) {
  SendInput(PointerEvent{PointerEvent::Kind::Down, point});
  SendInput(PointerEvent{PointerEvent::Kind::Up, point});
}
inline void Tap(const Component& component) { TapAt(ScreenCenterOf(component.Object())); }

/// Presses, moves by so many pixels over some frames, and lets go while still moving.
inline void Drag(Vector2 from, Vector2 by, int frames = 5) {
  SendInput(PointerEvent{PointerEvent::Kind::Down, from});
  for (int i = 1; i <= frames; ++i)
    SendInput(PointerEvent{PointerEvent::Kind::Move, from + by * static_cast<float>(i) / static_cast<float>(frames)});
  SendInput(PointerEvent{PointerEvent::Kind::Up, from + by});
}

}  // namespace orvessa::test
