/*
 * Fills a dialog from a request and animates it in and out. Setup replaces the texts, click
 * handlers and input of the previous request, then opens the panel from scale zero; CloseDialog
 * plays the closing animation and reports when it ends. Label colours follow the buttons'
 * interactable state, which an input callback may change while the dialog is open.
 */
#include "screens/popups/base_dialog_controller.h"

#include "platform/animation/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "screens/widgets/ready_text.h"

namespace orvessa::screens {
namespace {

constexpr float kBackgroundOpacity = 0.7f;

void ShowText(Text& label, const std::string& text, bool isKey) {
  if (!isKey || text.empty()) return ShowReadyText(label, text);
  catalog::LocalizedTMPExtension::LocalizeTMP(label, text);
}

// An empty key hides the button. Without an action the returned subscription is empty, so
// assigning it drops the handler of the previous request.
Subscription SetUpButton(Button& button, Text& label, const std::string& key, const std::function<void()>& action) {
  button.Object().SetActive(!key.empty());
  button.SetInteractable(true);
  ShowText(label, key, true);
  return action ? button.onClick.Add(action) : Subscription();
}

}  // namespace

void BaseDialogController::OnCreate() {
  dialogContainer->Object().SetLocalScale(0);
  dialogBackground->SetAlpha(0);
}

void BaseDialogController::Setup(const app::DialogRequest& request) {
  useWarningPositiveLabelColor_ = request.useWarningPositiveLabelColor;
  ShowText(*titleTmp, request.title, request.dialogTextAsKeys);
  titleTmp->Object().SetActive(!request.title.empty());
  ShowText(*bodyTmp, request.body, request.dialogTextAsKeys);

  positiveClick_ = SetUpButton(*positiveBtn, *positiveTmp, request.positiveLabel, request.positiveAction);
  negativeClick_ = SetUpButton(*negativeBtn, *negativeTmp, request.negativeLabel, request.negativeAction);
  const bool hasButtons = !request.positiveLabel.empty() || !request.negativeLabel.empty();
  buttonContainer->SetActive(hasButtons);
  noButtonsSpacer->SetActive(!hasButtons);
  // Runs after the buttons are set up, since they are made interactable there and the input's
  // first callback may disable them again.
  SetUpInput(request);
  ColorLabels();

  dialogContainer->Object().SetLocalScale(0);
  Animate(true);
}

void BaseDialogController::SetUpInput(const app::DialogRequest& request) {
  // The old handler goes before anything else, also when the new request has no input.
  inputChange_.Cancel();
  if (!inputTmp) return;
  inputTmp->SetTextSilently("");
  inputTmp->Object().SetActive(!request.inputPlaceholderLabel.empty());
  if (request.inputPlaceholderLabel.empty()) return;
  inputPlaceholderTmp->SetText(request.inputPlaceholderLabel);
  if (!request.inputValueChangeAction) return;
  const auto onChange = [this, action = request.inputValueChangeAction](const std::string& text) {
    action(text, *inputTmp, *positiveBtn, *negativeBtn);
  };
  inputChange_ = inputTmp->onValueChanged.Add(onChange);
  // Reports the empty text at once, so that the action can set the buttons before anything is
  // typed.
  onChange("");
}

void BaseDialogController::ColorLabels() {
  const Color positive = useWarningPositiveLabelColor_ ? warningTextColor : defaultTextColor;
  positiveTmp->color = positiveBtn->IsInteractable() ? positive : nonInteractableButtonTextColor;
  negativeTmp->color = negativeBtn->IsInteractable() ? defaultTextColor : nonInteractableButtonTextColor;
}

void BaseDialogController::CloseDialog(std::function<void()> onComplete) {
  Animate(false).OnComplete(std::move(onComplete));
}

Tween BaseDialogController::Animate(bool open) {
  // A second tap on a closing dialog must not answer it again.
  dialogContainer->interactable = open;
  // Stops the opposite animation, which would otherwise pull at the same scale and opacity.
  KillTweens(*this);
  return Sequence(*this)
      .Append(TweenScale(dialogContainer->Object(), open ? 1.0f : 0.0f, AnimationDuration))
      .Join(TweenAlpha(*dialogBackground, open ? kBackgroundOpacity : 0, AnimationDuration))
      .WithEase(Ease::InOutBack)
      .WithUnscaledTime();
}

}  // namespace orvessa::screens
