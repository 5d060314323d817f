#pragma once

#include <functional>
#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// Places the active children on an arc, clockwise from the top, and turns to bring one of them up. Angles are degrees.
class RadialLayout final : public Component {
 public:
  float radius = 0;
  float slice = 360;     ///< From the first child to the last.
  float itemOffset = 0;  ///< In steps between children.
  float angleOffset = 0;

  int ActiveChildCount() const { return static_cast<int>(ActiveChildren().size()); }
  int ItemCount() const { return ActiveChildCount(); }
  /// The step between children; 0 with fewer than two.
  float AngleSlice() const;

  void Layout();
  /// At once for a duration of 0 or less.
  void ScrollTo(int itemNr, float animationDuration);
  void Snap(float animationDuration) { ScrollTo(GetSelectedIndex(), animationDuration); }
  /// The child nearest to the layout's own turn.
  int GetSelectedIndex() const;
  /// The first child when there is none at that index; empty without children.
  Ref<SceneObject> GetSelected() const;
  void ApplyToChildren(const std::function<void(int index, SceneObject& child)>& action) const;

 private:
  void OnFrame() override { Layout(); }
  std::vector<Ref<SceneObject>> ActiveChildren() const;

  Tween turn_;
};

}  // namespace orvessa::screens
