/*
 * Fills a DialogRequest for each shared dialog and hands it to DialogManager::Open. The two fixed
 * dialogs go through ShowInfoDialog and take its default button label. Nothing here returns the
 * dialog, so a caller learns the outcome through the actions it passed.
 */
#include "app/dialogs/predefined_dialogs.h"

#include "app/dialogs/dialog_manager.h"

namespace orvessa::app::PredefinedDialogs {

void ShowRequireConnectionOnFirstStart(std::function<void()> onOk) {
  ShowInfoDialog("dialog_requires_internet_connection_title", "dialog_requires_internet_connection_text",
                 std::move(onOk));
}

void ShowOtherErrorDialog(std::function<void()> onOk) {
  ShowInfoDialog("error_other_title", "error_other_text", std::move(onOk));
}

// Sets no negative label, which leaves a single button. When no dialog can be shown, onOk does not
// run.
void ShowInfoDialog(std::string titleKey, std::string labelKey, std::function<void()> onOk, std::string okButtonKey,
                    bool dialogTextAsKeys) {
  DialogManager::Open({.title = std::move(titleKey),
                       .body = std::move(labelKey),
                       .positiveLabel = std::move(okButtonKey),
                       .positiveAction = std::move(onOk),
                       .dialogTextAsKeys = dialogTextAsKeys});
}

// An empty cancelKey leaves out the cancel button, and onCancel then runs only when the dialog
// cannot be opened.
void ShowConfirmDialog(std::string titleKey, std::string bodyKey, std::function<void()> onOk,
                       std::function<void()> onCancel, std::string okKey, std::string cancelKey, bool dialogTextAsKeys,
                       bool useWarringPositiveLabelColor) {
  DialogManager::Open({.title = std::move(titleKey),
                       .body = std::move(bodyKey),
                       .positiveLabel = std::move(okKey),
                       .negativeLabel = std::move(cancelKey),
                       .positiveAction = std::move(onOk),
                       .negativeAction = std::move(onCancel),
                       .dialogTextAsKeys = dialogTextAsKeys,
                       .useWarningPositiveLabelColor = useWarringPositiveLabelColor,
                       .negativeActionIfNoDialog = true});
}

}  // namespace orvessa::app::PredefinedDialogs
