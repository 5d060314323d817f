#pragma once

#include "platform/animation/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

/// Tweens of UI values. Each belongs to the component that it is given, which is what `KillTweens` takes.
namespace orvessa {

Tween TweenAlpha(Graphic& graphic, float end, float seconds);
Tween TweenAlpha(CanvasGroup& group, float end, float seconds);
Tween TweenColor(Graphic& graphic, Color end, float seconds);
Tween TweenFill(Image& image, float end, float seconds);
Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float seconds);
/// These two leave the other axis free.
Tween TweenAnchoredX(RectTransform& rect, float end, float seconds);
Tween TweenAnchoredY(RectTransform& rect, float end, float seconds);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float seconds);
Tween TweenPivot(RectTransform& rect, Vector2 end, float seconds);

}  // namespace orvessa
