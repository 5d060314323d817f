#pragma once

#include "platform/ui/graphics/text.h"
#include "screens/account/login_screen_controller.h"

namespace orvessa::screens {

/// Gives the anonymous account an address and, once that is verified, a password. Of the login screen's parts it uses
/// the two fields, `signUpBtn`, `loginBtn` and `backBtn`.
class SignUpScreenController final : public LoginScreenController {
 public:
  Ref<InputField> confirmPasswordInputField;
  Ref<Button> skipBtn;
  Ref<Text> errorEmail, errorPassword, generalErrorPassword;

  /// Offers either the way back or, as on a first start, the way past.
  void AllowBackBtn(bool allow);
  /// Goes on with the anonymous account.
  void OnSkipPressed();
  /// Links the password. A failure shows a dialog that offers to try again.
  Task<> UserVerifiedCompleteSignUp();
  /// Puts the broken rule into `generalErrorPassword`.
  bool PasswordHasMinimumCharacters();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnInputChanged(Text& fieldError);
  /// Says why the address is refused, once the user is done with it or has filled in everything else.
  void ExplainAddressFormat(bool doneWithAddress);
  void ShowAddressError(std::string_view key);

  /// The address's field was left, by a touch that may still be on its way to another field.
  bool explainOnRelease_ = false;
  Task<> OnSignUpPressed();
  void OnLoginPressed();
  void OpenVerification(const std::string& email);
  void LeaveSignUp();
};

}  // namespace orvessa::screens
