#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// A full-screen picture that grows out of a thumbnail, and flies back into it when it is pulled far up or down.
class DraggableViewerController : public Component {
 public:
  static constexpr float ClosingAnimationDuration = 0.3f;

  Ref<Image> img, imgBG;
  Ref<Button> closeBtn;

  /// An empty sprite leaves the picture as it is.
  void SetupByImage(Ref<Image> originalImg, const Sprite& image);
  void OnCloseClicked() { AnimateImageOut(); }
  void ResetImagePosition();
  void AnimateImageOut();

 protected:
  virtual void OnUpdate();
  /// In every frame of a drag; `position` is in screen pixels.
  virtual void OnDraggingStarted(Vector2 position);
  /// In every other frame. True when the drag that has just ended closes the viewer.
  virtual bool OnDraggingStopped();
  virtual void CloseScreen();
  bool IsDragging() const { return isDragging_; }

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override { OnUpdate(); }
  void StopAnimations();

  Ref<Image> orgImg_;
  Vector3 startPosition_;
  Vector2 startDraggingPosition_;
  float scaleScreen_ = 1;  ///< At which the picture is as wide as the thumbnail.
  bool isDragging_ = false, isClosing_ = false;
};

class ImageViewerController final : public DraggableViewerController {
  void CloseScreen() override;
};

}  // namespace orvessa::screens
