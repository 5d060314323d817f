/*
 * Clears, hides and supplies the child rows of a list, and gives a rectangle's place as a share of
 * the screen. Rows past the end are cloned from the first child, so a list has to keep that one as
 * its pattern.
 */
#include "util/scene/transform_extensions.h"

#include "platform/device/device.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::util::TransformExtensions {

void DeleteChildren(SceneObject& parent) {
  for (int i = parent.ChildCount() - 1; i >= 0; --i) parent.Child(i).Destroy();
}

void HideChildren(SceneObject& parent, int firstIndex, int lastIndex) {
  const auto children = parent.Children();
  const int count = static_cast<int>(children.size());
  // With five children, a `lastIndex` of -1 or 9 gives 4. Without children it gives -1, and the
  // loop does not run.
  const int last = lastIndex >= 0 && lastIndex < count ? lastIndex : count - 1;
  for (int i = std::max(firstIndex, 0); i <= last; ++i) {
    if (children[i]) children[i]->SetActive(false);
  }
}

Ref<SceneObject> GetOrInstantiateChildAtPosition(SceneObject& parent, int position) {
  if (parent.ChildCount() == 0) return nullptr;
  return position < parent.ChildCount() ? parent.Child(position) : parent.Child(0).Clone(&parent);
}

float GetHorizontalPercentage(Ref<RectTransform> rect) {
  // Not clamped: at a width of 1080, x = 270 gives 0.25 and x = -108 gives -0.1.
  return rect ? rect->Object().Position().x / Device::ScreenSize().ToFloat().x : 0;
}

float GetVerticalPercentage(Ref<RectTransform> rect) {
  return rect ? rect->Object().Position().y / Device::ScreenSize().ToFloat().y : 0;
}

}  // namespace orvessa::util::TransformExtensions
