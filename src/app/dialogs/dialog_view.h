#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/templates.h"

namespace orvessa {
class Button;
class InputField;
}  // namespace orvessa

namespace orvessa::app {

/// What a dialog says and does. An empty label means no button, and an empty placeholder no input field.
struct DialogRequest {
  std::string title;
  std::string body;
  std::string positiveLabel;  ///< Labels are always localization keys.
  std::string negativeLabel;
  std::function<void()> positiveAction;
  std::function<void()> negativeAction;
  std::string inputPlaceholderLabel;
  /// Called with the empty text when the dialog opens, and after each edit.
  std::function<void(const std::string& text, InputField& input, Button& positive, Button& negative)>
      inputValueChangeAction;
  /// Only a dialog of the screen stack calls this.
  std::function<void()> onOpeningCompleted;
  bool dialogTextAsKeys = true;  ///< Title and body are localization keys.
  bool useWarningPositiveLabelColor = false;
  bool negativeActionIfNoDialog = false;  ///< Runs the negative action when no dialog can be shown.
};

/// The visible side of a dialog; `Ref::As` gives its class.
class DialogView : public Component {
 public:
  /// Fills the dialog and plays its opening. The request's two actions already include closing the dialog.
  virtual void Setup(const DialogRequest& request) = 0;
  /// Plays the closing, then calls back.
  virtual void CloseDialog(std::function<void()> onComplete) = 0;

 private:
  friend class DialogManager;
  int timesShown_ = 0;
};

/// Shows dialogs among the app's screens. The screen stack implements it; only an active one is asked.
class ScreenDialogHost {
 public:
  virtual ~ScreenDialogHost() = default;
  /// May give the dialog that is already open.
  virtual Ref<DialogView> ShowDialog(const Template& dialog, std::function<void()> onOpeningCompleted) = 0;
  /// Removes the dialog layer.
  virtual void CloseDialog(bool animate) = 0;
};

/// Shows dialogs where there is no screen stack. The launcher implements it.
class StandaloneDialogController {
 public:
  virtual ~StandaloneDialogController() = default;
  /// Makes a new dialog from the template.
  virtual Ref<DialogView> ShowDialog(const Template& dialog) = 0;
};

}  // namespace orvessa::app
