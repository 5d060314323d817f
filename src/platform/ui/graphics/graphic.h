#pragma once

#include "platform/math/color.h"
#include "platform/ui/rect_transform.h"

namespace orvessa {

class UiDrawList;

/// Something drawn in its object's rectangle; one to an object. Derive from it for a custom mesh.
class Graphic : public Component {
 public:
  Color color;
  Color tint;                 ///< Multiplied in; a control sets it to show that it is pressed or disabled.
  bool raycastTarget = true;  ///< Whether it stops touches.

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  Color ShownColor() const { return color * tint; }
  /// Whether it stops a touch at this point of its rectangle, in screen pixels.
  virtual bool StopsTouchAt(Vector2 screenPoint) const { return raycastTarget; }

  /// Adds the shapes, in the object's own coordinates. Called for each frame that is drawn.
  virtual void Draw(UiDrawList& list, const Rect& rect) = 0;

 protected:
  void OnCreate() override { RectOf(*this); }
};

}  // namespace orvessa
