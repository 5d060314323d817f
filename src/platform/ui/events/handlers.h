#pragma once

#include "platform/math/vector.h"

/// Interfaces by which components receive touches. An event starts at the object that was hit and goes up to the first
/// one with an enabled handler. All of it happens before the frame hooks.
namespace orvessa {

/// Positions are screen pixels.
struct UiPointerEvent {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;            ///< Since the last event.
  bool isDragging = false;  ///< A drag handler has taken the pointer, so there will be no click.
};

/// Every such handler on the receiving object is called.
class IPointerHandler {
 public:
  virtual void OnPointerEnter(const UiPointerEvent& event) {}
  virtual void OnPointerExit(const UiPointerEvent& event) {}
  virtual void OnPointerDown(const UiPointerEvent& event) {}
  /// On release, or as soon as a drag takes the pointer away.
  virtual void OnPointerUp(const UiPointerEvent& event) {}
  /// After OnPointerUp, when the pointer was released over the object that it pressed.
  virtual void OnPointerClick(const UiPointerEvent& event) {}

 protected:
  ~IPointerHandler() = default;
};

class IDragHandler {
 public:
  /// Asked at every press within it. True uses the press up, as when it stops a list in flight: nothing is clicked.
  virtual bool CatchPress() { return false; }
  /// Asked once the pointer has moved a little; declining hands the drag to the next handler above.
  virtual bool WantsDrag(const UiPointerEvent& event) { return true; }
  virtual void OnBeginDrag(const UiPointerEvent& event) {}
  virtual void OnDrag(const UiPointerEvent& event) = 0;
  virtual void OnEndDrag(const UiPointerEvent& event) {}

 protected:
  ~IDragHandler() = default;
};

class IWheelHandler {
 public:
  /// Positive y is away from the user. False hands the turn to the next handler above.
  virtual bool OnWheel(Vector2 notches) = 0;

 protected:
  ~IWheelHandler() = default;
};

/// The axis along which a drag has mostly gone.
inline bool IsMostlyHorizontal(const UiPointerEvent& event) {
  const Vector2 moved = event.position - event.pressPosition;
  return std::abs(moved.x) > std::abs(moved.y);
}

}  // namespace orvessa
