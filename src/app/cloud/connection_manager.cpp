/*
 * Pings the backend at intervals and keeps a dialog open while the last outcome was a failure. The
 * routine started on awake updates connected_ through ConnectionCheck, and OnFrame turns that flag
 * into an open or closed dialog. Pausing, or switching requireConnection off, stops new checks and
 * closes the dialog.
 */
#include "app/cloud/connection_manager.h"

#include "app/access/app_access_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/dialogs/dialog_manager.h"

namespace orvessa::app {
namespace {

// Seconds between checks.
constexpr double kIntervalWhileConnected = 10;
constexpr double kIntervalWhileLost = 2;

}  // namespace

void ConnectionManager::DoOnAwake() { StartRoutine(UpdateConnectedIfNeeded()); }

Routine ConnectionManager::UpdateConnectedIfNeeded() {
  // The role's access decides whether a ping is needed, so checks wait until there is access.
  co_await Until(AppAccessManager::HasAppAccess);
  while (true) {
    if (requireConnection && !paused_) ConnectionCheck();
    // The check's own outcome, which comes during the wait, decides how long the wait is.
    co_await Until([this, since = Time::Real()] {
      // connected_ is read anew at each evaluation: a check that starts at 0 s and fails at 1 s is
      // repeated at about 2 s, not 10 s.
      return Time::Real() - since >= (connected_ ? kIntervalWhileConnected : kIntervalWhileLost);
    });
  }
}

Task<> ConnectionManager::ConnectionCheck() {
  const Ref<AppAccessManager> access = AppAccessManager::Instance();
  try {
    // Where no ping is required, the state simply becomes connected.
    if (access && access->AppAccess().IsEnforceInternet()) co_await FirebaseManager::Functions().Call("ping");
    connected_ = true;
  } catch (const std::exception&) {
    connected_ = false;
  }
}

void ConnectionManager::OnFrame() {
  if (!requireConnection || paused_ || connected_) {
    CloseDialogIfNeeded();
  } else {
    OpenDialogIfNeeded();
  }
}

void ConnectionManager::OpenDialogIfNeeded() {
  if (std::exchange(dialogOpened_, true)) return;
  dialog_ = DialogManager::Open({.title = "dialog_no_connection_title", .body = "dialog_no_connection_text"});
}

void ConnectionManager::CloseDialogIfNeeded() {
  if (std::exchange(dialogOpened_, false)) DialogManager::CloseDialog(std::exchange(dialog_, nullptr));
}

}  // namespace orvessa::app
