#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace orvessa::app {

/// Asks for the camera before a level starts: first through the system alone, after one refusal on Android with an
/// explanation, and from then on with an offer to open the system settings. A desktop needs no leave, so there every
/// request is answered at once. The main scene holds one.
class CameraPermissionManager : public Component {
 public:
  /// The scene's manager, active or not.
  static Ref<CameraPermissionManager> GetInstance();
  static bool IsCameraPermissionGranted();
  /// Puts the system's question. Its answer reaches the pending callback 0.1 s of real time later.
  static void RequestCameraPermission();
  static void OpenSettings();

  /// Calls back with true at once when the permission is there; otherwise with the system's answer, or never when the
  /// user declines a dialog. A later request replaces one that is still pending.
  void RunIfCameraPermissionGranted(std::function<void(bool granted)> callback);

 private:
  static Task<> DeliverAnswer(bool granted);
  void OpenDialog(std::string confirmKey, std::function<void()> onConfirm);

  /// The pending result action of the last request that was not answered at once.
  std::function<void(bool)> camerPremissionCallback_;
};

}  // namespace orvessa::app
