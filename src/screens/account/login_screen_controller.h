#pragma once

#include "platform/core/task.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"

namespace orvessa::screens {

/// Signs in to an existing account, or asks for the mail that resets its password.
class LoginScreenController : public Component {
 public:
  Ref<SceneObject> errorContainer, progress;
  Ref<InputField> emailInputField, passwordInputField;
  Ref<Button> forgetPasswordBtn, loginBtn, signUpBtn, backBtn;
  Ref<Text> errorEmailFormat;        ///< Optional: says why the address is refused, once its field is left.
  bool needToReloadScreens = false;  ///< A sign-in restarts the app, so that every manager loads the new user.

  bool IsInputValid() const;

 protected:
  /// Locks the button and shows the spinner within it, or undoes both.
  static void SetBusy(Button& button, bool busy);

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnLoginPressed();
  void OnSignInEnded(bool succeeded);
  void LoginCompleted();
  Task<> OnForgetPasswordPressed();
  void OnSignUpPressed();

  bool explainOnRelease_ = false;  ///< As on the sign-up screen.
};

}  // namespace orvessa::screens
