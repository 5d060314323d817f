#pragma once

#include <vector>

#include "app/dialogs/dialog_view.h"
#include "app/singleton.h"

namespace orvessa::app {

/// Opens every modal dialog of the app: on the screen stack when there is one, else on a standalone host.
class DialogManager : public SingletonAppManager<DialogManager> {
 public:
  Template dialogScreenController;      ///< Handed to the screen stack.
  Template standaloneDialogController;  ///< Handed to a standalone host; its root holds a DialogView.

  /// A button runs its action and then closes the dialog. Empty, with a warning, when nothing can show a dialog.
  static Ref<DialogView> Open(DialogRequest request);
  static void CloseDialog(Ref<DialogView> dialog);
  /// Closes the newest screen dialog, or else the newest standalone one.
  static void Close();

 private:
  static std::function<void()> ThenClose(std::function<void()> action, Ref<DialogView> dialog);
  Ref<DialogView> Show(const DialogRequest& request);
  void CloseScreenLayerIfUnused();
  /// Those that went with their scene.
  void ForgetDestroyedDialogs();

  std::vector<Ref<DialogView>> screenDialogs_;  ///< Both in opening order.
  std::vector<Ref<DialogView>> standaloneDialogs_;
};

}  // namespace orvessa::app
