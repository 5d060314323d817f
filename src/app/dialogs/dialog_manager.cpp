/*
 * Opens dialogs through whichever host the scene offers and tracks the open ones in two lists, one
 * for each kind of host. Open wraps the request's actions so that a button also closes its dialog.
 * CloseDialog takes a dialog off its list, plays its closing and only then destroys it or removes
 * the screen layer.
 */
#include "app/dialogs/dialog_manager.h"

#include <tuple>

namespace orvessa::app {

std::function<void()> DialogManager::ThenClose(std::function<void()> action, Ref<DialogView> dialog) {
  return [action = std::move(action), dialog, showing = dialog->timesShown_] {
    // Copies: an action that opens the next dialog in the same view destroys this closure.
    const auto [run, view, mine] = std::tuple(action, dialog, showing);
    if (run) Guarded("DialogManager: A button's action failed", run);
    // An action that reused this view for another dialog has raised timesShown_, say from 1 to 2,
    // so the new dialog is not closed with the old one.
    if (view && view->timesShown_ == mine) CloseDialog(view);
  };
}

Ref<DialogView> DialogManager::Open(DialogRequest request) {
  const Ref<DialogView> dialog = HasInstance() ? Instance()->Show(request) : nullptr;
  if (!dialog) {
    Log::Warn("DialogManager: Dialog could not be opened.");
    // Runs unwrapped, as there is no dialog to close.
    if (request.negativeActionIfNoDialog && request.negativeAction) request.negativeAction();
    return nullptr;
  }
  // Must come before ThenClose, which stores the count as the mark of this showing.
  ++dialog->timesShown_;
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
    // In a view that is used again, the new dialog takes the old one's place.
    std::erase(screenDialogs_, dialog);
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
  const bool isStandalone = std::erase(manager->standaloneDialogs_, dialog) > 0;
  const bool wasOpen = isStandalone || std::erase(manager->screenDialogs_, dialog) > 0;
  // The dialog has left its list before its closing plays, so closing it a second time does
  // nothing.
  if (!wasOpen || !dialog) return;

  dialog->CloseDialog([manager, dialog, isStandalone] {
    if (isStandalone && dialog) dialog->Object().Destroy();
    // The layer stays when another screen dialog was opened while this one was closing.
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
  // The erase relies on a reference to a destroyed dialog comparing equal to nullptr.
  std::erase(screenDialogs_, nullptr);
  std::erase(standaloneDialogs_, nullptr);
}

}  // namespace orvessa::app
