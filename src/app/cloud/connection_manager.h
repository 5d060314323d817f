#pragma once

#include "app/dialogs/dialog_view.h"
#include "app/singleton.h"

namespace orvessa::app {

/// Blocks the app with a dialog while a role that must stay online cannot reach the backend. It lives on the main
/// thread: the client's own worker does the waiting.
class ConnectionManager : public SingletonAppManager<ConnectionManager> {
 public:
  /// On while the main screens show; off during start-up and in a level.
  bool requireConnection = false;

  /// Pings the backend once, unless the role may play offline.
  Task<> ConnectionCheck();

 private:
  void DoOnAwake() override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void OnFrame() override;
  Routine UpdateConnectedIfNeeded();
  void OpenDialogIfNeeded();
  void CloseDialogIfNeeded();

  bool connected_ = true;
  bool paused_ = false;
  bool dialogOpened_ = false;  ///< Also when no dialog could be shown, so that it is not tried every frame.
  Ref<DialogView> dialog_;
};

}  // namespace orvessa::app
