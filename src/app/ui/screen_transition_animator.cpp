#include "app/ui/screen_transition_animator.h"

#include "platform/animation/tween/tweens.h"
#include "platform/device/device.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::app::ScreenTransitionAnimator {
namespace {

/// The way to just beyond the edge, in the parent's units: a window's pixels may be larger than those.
float WayOut(SceneObject& screen, bool isRtl) {
  const RectTransform* parent = RectOf(screen).ParentRect();
  const float width = parent ? parent->Width() : static_cast<float>(Device::ScreenSize().x);
  return (isRtl ? 1 : -1) * (width + AdditionalPageWidth);
}

void Slide(SceneObject& screen, float toX, std::function<void()> onFinished) {
  TweenLocalX(screen, toX, DurationScreenTransition).WithEase(Ease::OutQuint).OnComplete(std::move(onFinished));
}

}  // namespace

void StartOpeningScreenTransitionAnimation(SceneObject& screen, std::function<void()> onOpeningFinishedCallback,
                                           bool isRtl) {
  Vector3 start = screen.LocalPosition();
  start.x = WayOut(screen, isRtl);
  screen.SetLocalPosition(start);
  Slide(screen, 0, std::move(onOpeningFinishedCallback));
}

void StartClosingScreenTransitionAnimation(SceneObject& screen, std::function<void()> onClosingFinishedCallback,
                                           bool isRtl) {
  Slide(screen, screen.LocalPosition().x + WayOut(screen, isRtl), std::move(onClosingFinishedCallback));
}

}  // namespace orvessa::app::ScreenTransitionAnimator
