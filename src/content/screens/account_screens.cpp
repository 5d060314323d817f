/*
 * Builds the login, sign-up and e-mail verification screens as object trees under a root that the
 * caller passes in. Each builder adds its screen's controller to the root, makes a sheet page,
 * then creates the widgets and stores in the controller's fields those it has to work with. Fields
 * and cards go into the page's list and the main buttons into its footer, in the order of the
 * calls, so moving a call moves the widget. Nothing here reacts to input; that is left to the
 * controllers.
 */
#include "content/screens/shell_screens.h"
#include "content/screens/sky_page.h"
#include "screens/account/sign_up_screen_controller.h"
#include "screens/account/user_verification_screen_controller.h"
#include "screens/popups/loaders.h"

namespace orvessa::content {
namespace {

constexpr LabelStyle kError = Theme::kCaption.Bold().In(Theme::kBad);

/// It is locked until the form is filled.
Button& AddSubmitButton(Element parent, std::string_view key) {
  Button& button = AddButton(parent, key);
  // No builder here unlocks the button again; that falls to the controller it is handed to.
  button.SetInteractable(false);
  // The spinner is a child of the button, and its controller gets that button's own label, so the
  // pair work within one button and need no help from the screen.
  SceneObject& spinner = AddSpinner(button, Theme::kSurface).Object();
  spinner.Add<screens::LoadingSpinnerController>().btnLabelTMP = LabelOf(button);
  // Switched off last, once the label is set, so that an idle button shows no spinner.
  spinner.SetActive(false);
  return button;
}

InputField& AddPasswordField(Element parent, std::string_view key) {
  return AddField(parent, key, {.content = InputContent::Password, .icon = "lock-outline"});
}

// Login and sign-up share this field, so a change to its key, content type or icon reaches both.
InputField& AddEmailField(Element parent) {
  return AddField(parent, "user_mgt_email", {.content = InputContent::Email, .icon = "email-outline"});
}

void AddBenefit(Element parent, std::string_view icon, Color accent, std::string_view key) {
  SceneObject& row = AddRow(parent, {.gap = 24});
  AddIconTile(row, icon, accent, 88);
  Grow(AddLabel(row, key, Theme::kCaption));
}

}  // namespace

void BuildLoginScreen(SceneObject& root) {
  auto& screen = root.Add<screens::LoginScreenController>();
  const SheetPage page =
      MakeSheetPage(root, {.title = "user_mgt_login_title", .subtitle = "user_mgt_login_subtitle", .icon = "key"});
  SceneObject& body = page.list.content;
  // Login and verification switch the back button on themselves; sign-up hands it over in the
  // state in which MakeSheetPage leaves it.
  page.back.Object().SetActive(true);
  screen.backBtn = page.back;
  screen.emailInputField = AddEmailField(body);
  // It sits straight below its field so that the message is read together with the input. When it
  // shows is not decided here.
  screen.errorEmailFormat = AddLabel(body, "user_mgt_email_invalid", kError);
  screen.passwordInputField = AddPasswordField(body, "user_mgt_password");

  SceneObject& error = AddRow(
      body, {.name = "Error", .gap = 24, .padding = Insets::All(Theme::kGap), .color = Theme::Soft(Theme::kBad)});
  AddIcon(error, "alert-circle", Theme::kBad);
  Grow(AddLabel(error, "user_mgt_login_error"));
  // The controller gets the whole row, not the label, so the icon, the tinted ground and the text
  // come and go together.
  screen.errorContainer = error;

  screen.forgetPasswordBtn = AddButton(body, "user_mgt_forgot_password", {.kind = ButtonKind::Quiet});
  // Only the spinner becomes `progress`; the centred row around it stays active when the spinner
  // is off. This one is separate from the spinner inside the submit button.
  screen.progress = AddSpinner(AddRow(body, {.align = Alignment::Center})).Object();
  screen.progress->SetActive(false);
  screen.loginBtn = AddSubmitButton(page.footer, "user_mgt_login");
  screen.signUpBtn = AddButton(page.footer, "user_mgt_sign_up", {.kind = ButtonKind::Quiet});
}

void BuildSignUpScreen(SceneObject& root) {
  auto& screen = root.Add<screens::SignUpScreenController>();
  const SheetPage page = MakeSheetPage(root, {.title = "user_mgt_sign_up_title",
                                              .subtitle = "user_mgt_sign_up_subtitle",
                                              .icon = "account-plus",
                                              .planet = kCoral,
                                              .pose = {.leftArm = 125, .rightArm = 125, .lean = 5}});
  SceneObject& body = page.list.content;
  screen.backBtn = page.back;
  screen.emailInputField = AddEmailField(body);
  screen.errorEmail = AddLabel(body, "user_mgt_email_error", kError);
  screen.passwordInputField = AddPasswordField(body, "user_mgt_password");
  screen.confirmPasswordInputField = AddPasswordField(body, "user_mgt_confirm_password");
  screen.errorPassword = AddLabel(body, "user_mgt_passwords_differ", kError);
  // A second password message with a field of its own, so that it can be shown apart from the one
  // about differing passwords.
  screen.generalErrorPassword = AddLabel(body, "", kError);
  AddSpacer(body, 1);
  // The benefit rows are fixed content: the controller gets no reference to them.
  AddBenefit(body, "key", Theme::kPrimary, "user_mgt_password_hint");
  AddBenefit(body, "star", Theme::kStar, "user_mgt_benefit_progress");
  AddBenefit(body, "security", Theme::kGood, "user_mgt_benefit_private");

  // The footer goes from the strongest action to the weakest: the locked submit button, then the
  // way to login, then the quiet skip.
  screen.signUpBtn = AddSubmitButton(page.footer, "user_mgt_sign_up");
  screen.loginBtn = AddButton(page.footer, "user_mgt_login", {.kind = ButtonKind::Secondary});
  screen.skipBtn = AddButton(page.footer, "user_mgt_skip", {.kind = ButtonKind::Quiet});
}

void BuildVerificationScreen(SceneObject& root) {
  auto& screen = root.Add<screens::UserVerificationScreenController>();
  const SheetPage page = MakeSheetPage(root, {.title = "user_mgt_verify_title",
                                              .subtitle = "user_mgt_verify_subtitle",
                                              .icon = "email",
                                              .planet = Theme::kStar});
  page.back.Object().SetActive(true);
  screen.backBtn = page.back;

  SceneObject& card = AddCard(page.list.content, {.gap = Theme::kTightGap, .align = Alignment::Center});
  AddIconTile(card, "email-open", Theme::kPrimary, 168);
  AddSpacer(card, Theme::kTightGap);
  AddLabel(card, "user_mgt_verify_sent_to", Theme::kCaption.Centered());
  // This is the one part of the card that the controller can reach. Two lines leave room for a
  // long address.
  screen.emailTMP = AddLabel(card, "", Theme::kHeading.Centered().Plain().Lines(2));
  AddSpacer(card, Theme::kTightGap);
  AddLabel(card, "user_mgt_verify_info", Theme::kBody.Centered());

  SceneObject& waiting =
      AddRow(page.list.content,
             {.name = "Waiting", .gap = 24, .padding = Insets::All(Theme::kGap), .align = Alignment::Center});
  AddSpinner(waiting);
  AddLabel(waiting, "user_mgt_verify_waiting", Theme::kCaption);
  // Unlike on the login screen, the whole row is `progress`, so the caption goes away together
  // with its spinner.
  screen.progress = waiting;

  // Both messages are about sending the mail again, so they stand in the footer just above that
  // button instead of in the list.
  screen.tryAgainError = AddLabel(page.footer, "user_mgt_too_many_mails", kError.Centered());
  screen.verificationMailCooldownActive = AddLabel(page.footer, "", Theme::kCaption.Centered());
  screen.resendEmailBtn = AddButton(page.footer, "user_mgt_resend", {.kind = ButtonKind::Secondary});
  screen.skipBtn = AddButton(page.footer, "user_mgt_skip", {.kind = ButtonKind::Quiet});
}

}  // namespace orvessa::content
