/*
 * Flies a picture between a thumbnail and its full-screen place, and lets a vertical pull dismiss
 * it. SetupByImage has to come before the first frame, which measures the layout and starts the
 * opening flight. From then on OnUpdate turns each frame's pointer state into a drag or its end,
 * and a released drag either springs back or flies out. CloseScreen runs once the flight out is
 * complete.
 */
#include "screens/viewers/draggable_viewer_controller.h"

#include "platform/device/device.h"
#include "platform/device/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

constexpr float kClosingScale = 0.9f;

}  // namespace

void DraggableViewerController::OnCreate() {
  Keep(closeBtn->onClick.Add([this] { OnCloseClicked(); }));
}

void DraggableViewerController::SetupByImage(Ref<Image> originalImg, const Sprite& image) {
  orgImg_ = originalImg;
  if (image) img->sprite = image;
}

void DraggableViewerController::OnFirstFrame() {
  Ui::UpdateLayouts();
  // Taken after the layout has settled and before the picture moves onto the thumbnail, because
  // drags and the spring back start from this place.
  startPosition_ = img->Object().LocalPosition();
  if (!orgImg_) return;
  // A thumbnail 200 wide and a picture 1000 wide give 0.2.
  scaleScreen_ = RectOf(*orgImg_).Width() / RectOf(*img).Width();
  img->Object().SetPosition(orgImg_->Object().Position()).SetLocalScale(scaleScreen_);
  ResetImagePosition();
  orgImg_->SetAlpha(0);
}

void DraggableViewerController::StopAnimations() {
  KillTweens(img->Object());
  KillTweens(*imgBG);
}

void DraggableViewerController::ResetImagePosition() {
  StopAnimations();
  TweenLocalPosition(img->Object(), startPosition_, ClosingAnimationDuration);
  TweenScale(img->Object(), 1, ClosingAnimationDuration);
  TweenAlpha(*imgBG, 1, ClosingAnimationDuration);
}

void DraggableViewerController::OnUpdate() {
  if (isClosing_) return;
  const auto pointers = Input::Pointers();
  if (const auto held = std::ranges::find_if(pointers, &Pointer::isHeld); held != pointers.end()) {
    OnDraggingStarted(held->position);
  } else {
    OnDraggingStopped();
  }
}

void DraggableViewerController::OnDraggingStarted(Vector2 position) {
  // Only the first frame of a drag sets its origin and stops the tweens, which would otherwise
  // move the picture against the pointer.
  if (!std::exchange(isDragging_, true)) {
    StopAnimations();
    startDraggingPosition_ = position;
  }
  const Vector2 offset = position - startDraggingPosition_;
  // Only the vertical part counts. On a screen 2000 pixels high, a pull of 300 gives 0.15 and a
  // scale of 0.925, which springs back on release; 500 gives 0.25 and 0.875, which is below
  // kClosingScale and closes.
  const float pull = std::abs(offset.y) / static_cast<float>(Device::ScreenSize().y);
  const float pixelsPerUnit = Object().LossyScale().x;
  img->Object()
      .SetLocalPosition(startPosition_ + Vector3{offset.x, offset.y, 0} * (0.5f / pixelsPerUnit))
      .SetLocalScale(1 - std::min(pull * 0.5f, 0.4f));
  imgBG->SetAlpha(1 - std::min(pull, 0.6f));
}

bool DraggableViewerController::OnDraggingStopped() {
  if (!std::exchange(isDragging_, false)) return false;
  const bool closes = img->Object().LocalScale().x < kClosingScale;
  closes ? AnimateImageOut() : ResetImagePosition();
  return closes;
}

void DraggableViewerController::AnimateImageOut() {
  // A second request, such as another click on the close button, must not restart the flight or
  // close the screen twice.
  if (std::exchange(isClosing_, true)) return;
  StopAnimations();
  if (orgImg_) TweenPosition(img->Object(), orgImg_->Object().Position(), ClosingAnimationDuration);
  TweenAlpha(*imgBG, 0, ClosingAnimationDuration);
  TweenScale(img->Object(), scaleScreen_, ClosingAnimationDuration).OnComplete([this] { CloseScreen(); });
}

// Gives the thumbnail back the opacity that OnFirstFrame took away; overrides call this before
// they close their viewer on the stack.
void DraggableViewerController::CloseScreen() {
  if (orgImg_) orgImg_->SetAlpha(1);
}

void ImageViewerController::CloseScreen() {
  DraggableViewerController::CloseScreen();
  StackOf(*this).CloseImageViewer(false);
}

}  // namespace orvessa::screens
