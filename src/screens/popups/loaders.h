#pragma once

#include "app/singleton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// The screen of the stack that shows while a level loads.
class LoadingScreenController final : public Component {};

/// Covers the whole app and stops its input during a long operation.
class LoaderScreenController final : public app::SingletonAppManager<LoaderScreenController> {
 public:
  static constexpr float AnimationDuration = 0.4f;

  Ref<SceneObject> defaultLoaderContainer;
  Ref<Image> blackBgImage;
  Ref<Canvas> raycaster;

  void ShowLoader();
  void HideLoader();

 private:
  void DoOnAwake() override;
};

/// A spinner within a button, which stands in for the label while the button's work runs.
class LoadingSpinnerController final : public Component {
 public:
  Ref<Text> btnLabelTMP;

  void Show(bool show);
};

}  // namespace orvessa::screens
