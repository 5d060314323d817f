#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/ui/controls/scroll_view.h"

namespace orvessa::util::ScrollRectExtensions {

/// The normalised position that centres the item as far as the ends allow. An axis that cannot scroll keeps its value.
Vector2 GetScrollPosition(const ScrollView& scrollView, const RectTransform& item);
/// Glides to `GetScrollPosition`.
Tween ScrollToItem(ScrollView& scrollView, const RectTransform& item, float animationDuration, Ease animationEase);
/// Glides the content until the element's centre lies on the content's anchor, whatever the ends.
Tween ScrollToElementCenteredInHorizontal(ScrollView& scrollView, const RectTransform& element, float animationDuration,
                                          Ease animationEase);

}  // namespace orvessa::util::ScrollRectExtensions
