#include "app/dialogs/dialog_manager.h"

#include <algorithm>

namespace orvessa::app {
namespace {

/// Removes one mention: a screen stack may show several dialogs in the same view.
bool RemoveOnce(std::vector<Ref<DialogView>>& dialogs, Ref<DialogView> dialog) {
  const auto found = std::ranges::find(dialogs, dialog);
  if (found == dialogs.end()) return false;
  dialogs.erase(found);
  return true;
}

std::function<void()> ThenClose(std::function<void()> action, Ref<DialogView> dialog) {
  return [action = std::move(action), dialog] {
    // The action may set the same view up again and so destroy this closure.
    const Ref<DialogView> toClose = dialog;
    if (const auto run = action) Guarded("DialogManager: A button's action failed", run);
    DialogManager::CloseDialog(toClose);
  };
}

}  // namespace

Ref<DialogView> DialogManager::Open(DialogRequest request) {
  const Ref<DialogView> dialog = HasInstance() ? Instance()->Show(request) : nullptr;
  if (!dialog) {
    Log::Warn("DialogManager: Dialog could not be opened.");
    if (request.negativeActionIfNoDialog && request.negativeAction) request.negativeAction();
    return nullptr;
  }
  request.positiveAction = request.positiveLabel.empty() ? nullptr : ThenClose(request.positiveAction, dialog);
  request.negativeAction = request.negativeLabel.empty() ? nullptr : ThenClose(request.negativeAction, dialog);
  dialog->Setup(request);
  return dialog;
}

Ref<DialogView> DialogManager::Show(const DialogRequest& request) {
  ForgetDestroyedDialogs();
  Ref<DialogView> dialog;
  if (const auto screens = Scene::Find<ScreenDialogHost>()) {
    dialog = screens->ShowDialog(dialogScreenController, request.onOpeningCompleted);
    if (dialog) screenDialogs_.push_back(dialog);
  } else if (const auto host = Scene::Find<StandaloneDialogController>(); host && standaloneDialogController) {
    dialog = host->ShowDialog(standaloneDialogController);
    if (dialog) standaloneDialogs_.push_back(dialog);
  }
  return dialog;
}

void DialogManager::CloseDialog(Ref<DialogView> dialog) {
  const Ref<DialogManager> manager = Instance();
  if (!manager) return;
  const bool isStandalone = RemoveOnce(manager->standaloneDialogs_, dialog);
  const bool wasOpen = isStandalone || RemoveOnce(manager->screenDialogs_, dialog);
  if (!wasOpen || !dialog) return;

  dialog->CloseDialog([manager, dialog, isStandalone] {
    if (isStandalone && dialog) dialog->Object().Destroy();
    if (!isStandalone && manager) manager->CloseScreenLayerIfUnused();
  });
}

void DialogManager::Close() {
  const Ref<DialogManager> manager = Instance();
  if (!manager) return;
  manager->ForgetDestroyedDialogs();
  const auto& dialogs = manager->screenDialogs_.empty() ? manager->standaloneDialogs_ : manager->screenDialogs_;
  if (!dialogs.empty()) CloseDialog(dialogs.back());
}

void DialogManager::CloseScreenLayerIfUnused() {
  ForgetDestroyedDialogs();
  if (!screenDialogs_.empty()) return;
  if (const auto screens = Scene::Find<ScreenDialogHost>(Inactive::Include)) screens->CloseDialog(false);
}

void DialogManager::ForgetDestroyedDialogs() {
  std::erase(screenDialogs_, nullptr);
  std::erase(standaloneDialogs_, nullptr);
}

}  // namespace orvessa::app
