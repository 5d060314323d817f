#pragma once

#include "app/dialogs/dialog_view.h"

namespace orvessa {
class Text;
}

namespace orvessa::app {

inline constexpr const char* kLauncherScene = "Scenes/Launcher";
inline constexpr const char* kMainScene = "Scenes/MainScreen";

/// Brings the app from its first scene to the main one: backend, user, app data and preferences, one after the other.
/// A failed step leaves the app here with an error text. Loading the launcher's scene again restarts the app.
class Launcher : public Component, public StandaloneDialogController {
 public:
  Ref<Text> errorText;
  Ref<SceneObject> dialogContainer;
  Ref<SceneObject> busyIndicator;  ///< Optional; hidden when start-up stops short.

  Ref<DialogView> ShowDialog(const Template& dialog) override;

 private:
  struct Step;

  void OnCreate() override;
  void OnFirstFrame() override;
  Routine StartUp();
  void ReportFailure(const Step& step, const std::exception_ptr& failure);
};

}  // namespace orvessa::app
