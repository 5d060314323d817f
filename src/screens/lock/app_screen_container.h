#pragma once

#include "platform/core/task.h"
#include "platform/ui/controls/button.h"
#include "screens/lock/biometric_auth.h"

namespace orvessa::screens {

/// On the object that holds all screens. It hides them during a level and, when the biometric lock is on, at the start
/// and on return from the background until the device's owner has been recognised.
class AppScreenContainer final : public Component {
 public:
  /// Locks before the first screen is opened.
  static constexpr int kExecutionOrder = -10;

  Ref<SceneObject> auth;  ///< The lock's cover, outside this object.
  /// The part of the cover that shows when no prompt can be had. The lock never opens without one: the ways forward
  /// are to ask again and to leave the account.
  Ref<SceneObject> unavailablePanel;
  Ref<Button> retryBtn, signOutBtn;

  void TryAuthenticate();
  void SetLevelRunning(bool running);

 private:
  void OnCreate() override;
  void OnFirstFrame() override { LockIfEnabled(); }
  void OnApplicationPause(bool paused) override;
  void LockIfEnabled();
  void OnAuthResult(BiometricAuth::Result result);
  void SetLocked(bool locked);
  Task<> SignOut();

  bool authRequested_ = false, isLocked_ = false, isLevelRunning_ = false;
};

}  // namespace orvessa::screens
