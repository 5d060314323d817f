#pragma once

#include "platform/core/number_text.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::util {

/// A panel that shows one result as a percentage and a meter.
class ResultController : public Component {
 public:
  Ref<Text> ResultText;
  Ref<Button> ConfirmButton;  ///< Optional: calls `OnConfirmButton`.
  Ref<Image> Meter;

  /// `result` is 0..1.
  void SetupResult(float result, std::function<void()> confirmAction) {
    onConfirm_ = std::move(confirmAction);
    ResultText->SetText(FixedText(result * 100, 1) + "%");
    Meter->SetFillAmount(result);
  }

  void OnConfirmButton() {
    if (const auto action = onConfirm_) action();
  }

 private:
  void OnCreate() override {
    if (ConfirmButton) Keep(ConfirmButton->onClick.Add([this] { OnConfirmButton(); }));
  }

  std::function<void()> onConfirm_;
};

}  // namespace orvessa::util
