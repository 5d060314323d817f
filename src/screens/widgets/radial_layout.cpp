/*
 * Spreads the active children along an arc and selects one by turning the whole object. Layout
 * places them anew in every frame, so the others close up when a child is hidden. No selected
 * index is stored: ScrollTo turns by whole steps, and GetSelectedIndex reads the selection back
 * from the rotation.
 */
#include "screens/widgets/radial_layout.h"

#include "platform/animation/tween/tweens.h"

namespace orvessa::screens {

std::vector<Ref<SceneObject>> RadialLayout::ActiveChildren() const {
  auto children = Object().Children();
  std::erase_if(children, [](const Ref<SceneObject>& child) { return !child->IsActiveSelf(); });
  return children;
}

void RadialLayout::ApplyToChildren(const std::function<void(int, SceneObject&)>& action) const {
  int index = 0;
  for (const Ref<SceneObject>& child : ActiveChildren()) action(index++, *child);
}

float RadialLayout::AngleSlice() const {
  // Five children have four gaps, so a slice of 180 gives steps of 45.
  const int steps = ActiveChildCount() - 1;
  return steps > 0 ? slice / static_cast<float>(steps) : 0;
}

void RadialLayout::Layout() {
  const float step = AngleSlice();
  ApplyToChildren([&](int index, SceneObject& child) {
    // 90 degrees is the top, and subtracting goes clockwise: with steps of 45 and no offsets,
    // child 2 lands at 0 degrees, on the right.
    const float angle = (90 - step * (static_cast<float>(index) + itemOffset) - angleOffset) * kDegToRad;
    child.SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
  });
}

void RadialLayout::ScrollTo(int itemNr, float animationDuration) {
  // Brings a turn still under way to its end first, so that two never run at once.
  turn_.Complete();
  const Quaternion target = Quaternion::Euler(0, 0, AngleSlice() * static_cast<float>(itemNr));
  if (animationDuration > 0) {
    turn_ = TweenLocalRotation(Object(), target, animationDuration);
  } else {
    Object().SetLocalRotation(target);
  }
}

int RadialLayout::GetSelectedIndex() const {
  if (AngleSlice() <= 0) return 0;
  // With steps of 45, a turn of 120 gives 2.67, which rounds up to 3 if there is such a child. A
  // turn of 315 gives 7 even with five children, a case that GetSelected catches.
  const float steps = Repeat(Object().LocalEulerAngles().z, 360) / AngleSlice();
  const int before = FloorToInt(steps);
  return before + 1 < ActiveChildCount() && steps - static_cast<float>(before) > 0.5f ? before + 1 : before;
}

Ref<SceneObject> RadialLayout::GetSelected() const {
  const auto children = ActiveChildren();
  if (children.empty()) return nullptr;
  const int index = GetSelectedIndex();
  return children[index < std::ssize(children) ? index : 0];
}

}  // namespace orvessa::screens
