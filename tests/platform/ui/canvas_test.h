#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "support/touch.h"

namespace orvessa {

inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
}

namespace test {

/// A canvas of 540 x 960 on which a unit is a pixel.
class CanvasTest : public SceneTest {
 protected:
  CanvasTest() {
    root.Add<Canvas>().referenceResolution = {};
    Step();
  }

  /// A child at this place, measured from the parent's bottom left.
  static SceneObject& AddAt(SceneObject& parent, Rect place) {
    return RectOf(AddUiChild(parent, "Box"))
        .Pin(Alignment::BottomLeft, place.Min())
        .SetSizeDelta(place.Size())
        .Object();
  }
  static Rect PlaceOf(SceneObject& object) { return RectOf(object).ScreenRect(); }

  SceneObject& root = Scene::Create("Canvas");
};

}  // namespace test
}  // namespace orvessa
