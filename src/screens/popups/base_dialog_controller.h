/*
 * Declares a dialog view that keeps its subscriptions and label colour choice between requests, so
 * that a further Setup can replace them while OnFrame recolours the labels.
 */
#pragma once

#include "app/dialogs/dialog_view.h"
#include "platform/animation/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// The view of every question, warning and message. It may be set up again, also while it closes.
class BaseDialogController final : public app::DialogView {
 public:
  static constexpr float AnimationDuration = 0.2f;

  Ref<CanvasGroup> dialogContainer;  ///< The panel.
  Ref<Image> dialogBackground;
  Ref<Text> titleTmp, bodyTmp;
  // May be absent, and the dialog then has no text input; the placeholder is used only when this
  // is set.
  Ref<InputField> inputTmp;
  Ref<Text> inputPlaceholderTmp;
  Ref<SceneObject> noButtonsSpacer, buttonContainer;
  Ref<Button> positiveBtn, negativeBtn;
  Ref<Text> positiveTmp, negativeTmp;
  Color defaultTextColor, warningTextColor, nonInteractableButtonTextColor;

  Button& PositiveButton() const { return *positiveBtn; }
  Text& PositiveLabel() const { return *positiveTmp; }
  Button& NegativeButton() const { return *negativeBtn; }

  void Setup(const app::DialogRequest& request) override;
  void CloseDialog(std::function<void()> onComplete) override;

 private:
  void OnCreate() override;
  void OnFrame() override { ColorLabels(); }
  void SetUpInput(const app::DialogRequest& request);
  void ColorLabels();
  Tween Animate(bool open);

  // Copied from the request, as the labels are recoloured on later frames when the request is no
  // longer at hand.
  bool useWarningPositiveLabelColor_ = false;
  Subscription positiveClick_, negativeClick_, inputChange_;
};

}  // namespace orvessa::screens
