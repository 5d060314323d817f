#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"

namespace orvessa {
class Camera;
}

namespace orvessa::screens {

/// A veil that drops over the 3D picture, behind a popup. It stays away while no camera draws such a picture.
class BlurBackgroundController final : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<Image> image;  ///< On this object.

  void ShowBlurBackground();
  /// Leaves the object inactive.
  void HideBlurBackground(bool animate);
  /// The first running camera that has a brain.
  static Ref<Camera> FindCamera();

 private:
  void OnEnable() override { Object().SetLocalScale(0); }
};

}  // namespace orvessa::screens
