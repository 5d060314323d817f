#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa {
class RectTransform;
}

/// How list screens rebuild their rows: the first child is the pattern, and surplus rows are hidden.
namespace orvessa::util::TransformExtensions {

/// The children go at the end of the frame, and are listed until then.
void DeleteChildren(SceneObject& parent);
/// The children go at once.
inline void DeleteChildrenIncludingInactive(SceneObject& parent) { parent.DestroyChildren(); }
/// Deactivates the children from `firstIndex` through `lastIndex`, or through the last when that names no child.
void HideChildren(SceneObject& parent, int firstIndex = 0, int lastIndex = -1);
/// The child at that position or, beyond the end, one new copy of the first child. Empty when there are no children.
Ref<SceneObject> GetOrInstantiateChildAtPosition(SceneObject& parent, int position);

/// Where the rectangle's pivot lies on the screen, as a share of its width or height; 0 without a rectangle.
float GetHorizontalPercentage(Ref<RectTransform> rect);
float GetVerticalPercentage(Ref<RectTransform> rect);

}  // namespace orvessa::util::TransformExtensions
