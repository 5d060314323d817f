#pragma once

#include "platform/core/task.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// Lies over the sign-up screen: sends the verification mail and waits until its link has been opened.
class UserVerificationScreenController final : public Component {
 public:
  static constexpr float VerificationEmailCooldownInSeconds = 60;
  static constexpr const char* VerificationEmailResendInKey = "user_mgt_user_resend_in_x_sec";

  Ref<Text> emailTMP, tryAgainError, verificationMailCooldownActive;
  Ref<Button> resendEmailBtn, backBtn, skipBtn;
  Ref<SceneObject> progress;

  void SetEmail(std::string_view email) { emailTMP->SetText(email); }

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  Task<> OnResendEmail();
  Routine PollUntilVerified();
  void MailAddressWasVerified();

  float secondsUntilResend_ = VerificationEmailCooldownInSeconds;
  int secondsShown_ = 0;
  bool isSendingMail_ = false, isVerified_ = false;
};

}  // namespace orvessa::screens
