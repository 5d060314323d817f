/*
 * Lets the current user enter a referral code in a dialog, has a backend function redeem it, and
 * shows either the entry button or the linked notice. Refresh decides what is visible, at creation
 * and again at each user change. The dialog's confirming action starts Redeem, and while that
 * runs, busy_ keeps a further click from opening another dialog.
 */
#include "screens/therapists/therapist_link.h"

#include "app/analytics/analytics_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/dialogs/dialog_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/users/user_manager.h"
#include "catalog/localization/localization_manager.h"
#include "platform/cloud/error.h"
#include "platform/core/enum_names.h"
#include "platform/core/strings.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {
namespace {

constexpr float kToastSeconds = 6;

}  // namespace

void TherapistLinkController::OnCreate() {
  if (enterCodeBtn) Keep(enterCodeBtn->onClick.Add([this] { OnEnterCodeClicked(); }));
  if (const auto users = app::UserManager::Instance()) {
    // Kept for the component's whole life rather than while enabled: Refresh may deactivate this
    // very object, and must still run to bring it back for the next user.
    Keep(users->OnUserChanged([this](const app::UserData*) { Refresh(); }));
  }
  Refresh();
}

// Reads the current user afresh, so the first call and the notified ones share one path. Without a
// manager or a user, the whole object is hidden.
void TherapistLinkController::Refresh() {
  const auto users = app::UserManager::Instance();
  const std::shared_ptr<app::UserData> user = users ? users->CurrentUser() : nullptr;
  // A therapist has patients rather than a therapist.
  Object().SetActive(user && !user->IsPhysician());
  const bool linked = user && user->WasReferred();
  if (linkedInfo) linkedInfo->SetActive(linked);
  if (enterCodeBtn) enterCodeBtn->Object().SetActive(!linked);
}

void TherapistLinkController::OnEnterCodeClicked() {
  if (busy_) return;
  // Shared by both dialog callbacks, which outlive this function: one stores the text at each
  // edit, the other reads the last text on confirmation.
  auto code = std::make_shared<std::string>();
  app::DialogManager::Open(
      {.title = "therapist_link_dialog_title",
       .body = "therapist_link_dialog_body",
       .positiveLabel = "therapist_link_dialog_button",
       .negativeLabel = "dialog_button_cancel",
       .positiveAction =
           [self = Ref(this), code] {
             if (self) self->Redeem(*code);
           },
       .inputPlaceholderLabel = catalog::LocalizationManager::GetLocalizedStringForKey("therapist_link_code"),
       .inputValueChangeAction =
           [code](const std::string& text, InputField&, Button& positive, Button&) {
             *code = text;
             positive.SetInteractable(!IsBlank(text));
           }});
}

// Takes the code by value, so that the coroutine holds its own copy while it is suspended in the
// backend call.
Task<> TherapistLinkController::Redeem(std::string code) {
  busy_ = true;
  if (enterCodeBtn) enterCodeBtn->SetInteractable(false);
  try {
    // The code is a secret of the patient's: it goes to the backend alone, never to the log.
    co_await app::FirebaseManager::Functions().Call("redeem_referral_code", code);
    app::AnalyticsManager::TrackEvent("patient-referral-redeemed");
    if (const auto stack = AppScreensManager::GetAppScreensManager()) {
      stack->ShowToast("therapist_link_done_title", "therapist_link_done_text", kToastSeconds);
    }
  } catch (const cloud::Error& error) {
    Log::Warn("TherapistLinkController: The referral code was refused ({})", EnumName(error.Code()));
    // These two codes put the blame on the code that was typed; any other cloud error gets the
    // general failure text.
    const bool unknown =
        error.Code() == cloud::ErrorCode::NotFound || error.Code() == cloud::ErrorCode::InvalidArgument;
    app::PredefinedDialogs::ShowInfoDialog("therapist_link_failed_title",
                                           unknown ? "therapist_link_unknown_code" : "therapist_link_failed_text");
  } catch (const std::exception&) {
    Log::Exception("TherapistLinkController: Could not redeem the referral code");
    app::PredefinedDialogs::ShowOtherErrorDialog();
  }
  // Reached after success and after both handlers, so a failed attempt can be repeated.
  busy_ = false;
  if (enterCodeBtn) enterCodeBtn->SetInteractable(true);
}

}  // namespace orvessa::screens
