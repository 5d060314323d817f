/*
 * Drives the sign-up, login and verification screens of the launched app against a test server
 * that collects mails and can follow their links. Signing up turns the anonymous user into one
 * with an address and a password, in steps that go on after the mail link was opened. The tests
 * break in between those steps by going offline, hiding the screens or using an address twice.
 */
#include "screens/account/sign_up_screen_controller.h"
#include "screens/account/user_verification_screen_controller.h"
#include "screens/popups/base_dialog_controller.h"
#include "support/screens_test.h"

namespace orvessa::screens {
namespace {

using test::Tap;

class AccountScreensTest : public test::ScreensTest {
 protected:
  AccountScreensTest() { LaunchToMainScreen(); }

  void SubmitSignUp() {
    SignUpScreenController& screen = *Stack().OpenSignUpScreen(nullptr, false);
    screen.emailInputField->SetText("noa@example.com");
    screen.passwordInputField->SetText("Rocket123");
    screen.confirmPasswordInputField->SetText("Rocket123");
    Tap(*screen.signUpBtn);
    RunFor(1.5);
  }
  // Follows the newest mail, so a sign-up must have been submitted before.
  void OpenMailedLink() { server->FollowLink(server.Mails().back().link, ""); }
};

TEST_F(AccountScreensTest, AnAnonymousAccountWhoseSessionEndedIsToldOnceAndGoesOnWithANewOne) {
  Await(
      Client().Documents().Document("RequestUserDeletion/u1").Set({{"createdAt", cloud::FieldValue::ServerTimestamp}}));
  // The account vanishes on the server while the device still holds its session, so the next
  // launch meets a user who no longer exists.
  server->DeleteRequestedAccounts();
  RestartProcess();
  Launch();
  Settle();
  EXPECT_TRUE(Shows("cannot be opened again"));
  EXPECT_FALSE(Screen<LoginScreenController>());
  EXPECT_EQ(app::FirebaseManager::UserId(), "u2");

  // A second start finds the new account u2 in order and must not repeat the notice.
  RestartProcess();
  Launch();
  Settle();
  EXPECT_FALSE(Shows("cannot be opened again"));
  EXPECT_EQ(app::FirebaseManager::UserId(), "u2");
}

TEST_F(AccountScreensTest, LoginNeedsAnAddressAndEightCharacters) {
  LoginScreenController& login = *Stack().OpenLoginScreen(false, false);
  // The password has its eight characters, so the unfinished address alone keeps the button off.
  login.emailInputField->SetText("noa@");
  login.passwordInputField->SetText("12345678");
  EXPECT_FALSE(login.loginBtn->IsInteractable());
  Tap(*login.forgetPasswordBtn);
  Settle();
  EXPECT_TRUE(login.errorContainer->IsActive());
  EXPECT_TRUE(Events("login-password-reset").empty());

  login.emailInputField->SetText("noa@example.com");
  EXPECT_TRUE(login.loginBtn->IsInteractable());
  login.passwordInputField->SetText("1234567");
  EXPECT_FALSE(login.loginBtn->IsInteractable());
}

TEST_F(AccountScreensTest, AnotherMailCanBeAskedForAfterAMinute) {
  SubmitSignUp();
  Button& resend = *Screen<UserVerificationScreenController>()->resendEmailBtn;
  EXPECT_TRUE(Shows("ask again in 60 s"));
  // With the 1.5 seconds spent in SubmitSignUp this makes 58.5, so the tap comes too early and
  // sends nothing. Three more seconds bring it to 61.5, past the minute.
  RunFor(57);
  Tap(resend);
  RunFor(3);
  EXPECT_EQ(server.Mails().size(), 1);
  EXPECT_FALSE(Shows("ask again"));
  Tap(resend);
  Settle();
  EXPECT_EQ(server.Mails().size(), 2);
}

TEST_F(AccountScreensTest, AnAddressOfAnotherAccountIsRefused) {
  SubmitSignUp();
  OpenMailedLink();
  ASSERT_TRUE(RunUntil([] { return !Users().IsAnonymous(); }));
  // Logging out and loading anew gives a fresh anonymous user, for whom the address is already
  // taken.
  Await(Users().Logout());
  AppScreensManager::OpenLoaderScene();
  RunFor(2);

  SubmitSignUp();
  EXPECT_TRUE(Shows("could not use this address"));
  EXPECT_FALSE(Screen<UserVerificationScreenController>());
  EXPECT_TRUE(Screen<SignUpScreenController>()->signUpBtn->IsInteractable());
  EXPECT_EQ(log.TakeErrors("Updating email failed") + log.TakeErrors("Failed to sign up new user"), 2);
}

TEST_F(AccountScreensTest, APasswordThatCouldNotBeLinkedIsTriedAgain) {
  SubmitSignUp();
  OpenMailedLink();
  // Going offline only after the address is confirmed makes the linking of the password the step
  // that fails.
  ASSERT_TRUE(RunUntil([] { return Users().IsSingUpCompleted(); }));
  SetOffline(true);
  RunFor(6);
  EXPECT_TRUE(Shows("Something went wrong"));
  EXPECT_EQ(log.TakeErrors("Link account with password failed") + log.TakeErrors("Failed to sign up new user"), 2);

  SetOffline(false);
  // The dialog's positive button repeats the failed step; no second mail link is opened.
  Tap(Screen<BaseDialogController>()->PositiveButton());
  Settle();
  EXPECT_FALSE(Users().IsAnonymous());
  EXPECT_FALSE(Screen<SignUpScreenController>());
  EXPECT_FALSE(Screen<UserVerificationScreenController>());
}

TEST_F(AccountScreensTest, VerificationGoesOnAfterTheScreensWereHidden) {
  SubmitSignUp();
  Stack().Deactivate();
  OpenMailedLink();
  // One step passes with the link opened and the screens hidden, so the confirmation has to be
  // noticed after they return.
  Step();
  Stack().Reactivate({});
  EXPECT_TRUE(RunUntil([] { return !Users().IsAnonymous(); }, 12));
}

}  // namespace
}  // namespace orvessa::screens
