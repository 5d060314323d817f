/*
 * Gets the camera permission for a caller and reports the answer to its callback. A stored count
 * of questions decides between asking the system at once, explaining first and pointing to the
 * settings page. The answer arrives through static functions that look the manager up again, so
 * the callback waits in the manager, not in the request.
 */
#include "app/device/camera_permission_manager.h"

#include "app/device/native_layer_api.h"
#include "app/dialogs/dialog_manager.h"
#include "app/preferences/app_preferences.h"
#include "platform/device/camera_permission.h"

namespace orvessa::app {
namespace {

constexpr double kAnswerDelay = 0.1;

void CountQuestion() {
  AppPreferences::SetAppCameraPermissionWasShown(AppPreferences::AppCameraPermissionWasShown() + 1);
}

void CountAndAsk() {
  CountQuestion();
  CameraPermissionManager::RequestCameraPermission();
}

}  // namespace

Ref<CameraPermissionManager> CameraPermissionManager::GetInstance() {
  return Scene::Find<CameraPermissionManager>(Inactive::Include);
}

bool CameraPermissionManager::IsCameraPermissionGranted() { return CameraPermission::Current().HasCameraPermission(); }

// On Android the first call finds 0, raises it to 1 and asks. The second finds 1 and asks only
// once the dialog is confirmed, which makes it 2; later calls offer the settings. A denial for
// good adds one more, so after a first such answer the count is already 2 and the explaining step
// is skipped.
void CameraPermissionManager::RunIfCameraPermissionGranted(std::function<void(bool)> callback) {
  const int timesAsked = AppPreferences::AppCameraPermissionWasShown();
  Log::Info("CameraPermissionManager: RunIfCameraPermissionGranted {}", timesAsked);
  if (IsCameraPermissionGranted()) {
    callback(true);
    Log::Info("CameraPermissionManager: CameraPermissionGranted");
    DialogManager::Close();
    return;
  }

  // Stored before any request, because DeliverAnswer takes it from here. A newer call replaces the
  // callback of an older one.
  camerPremissionCallback_ = std::move(callback);
  if (timesAsked < 1) {
    CountAndAsk();
  } else if (timesAsked == 1 && CameraPermission::Current().IsAndroid()) {
    OpenDialog("key_dialog_camera_permission_allow", CountAndAsk);
  } else {
    // The system is still asked, so an answer can reach the callback while the dialog is open.
    RequestCameraPermission();
    OpenDialog("key_dialog_camera_permission_open_settings", [] {
      OpenSettings();
      NativeLayerAPI::Quit();
    });
  }
}

void CameraPermissionManager::OpenDialog(std::string confirmKey, std::function<void()> onConfirm) {
  DialogManager::Open({.title = "key_dialog_camera_permission_title",
                       .body = "key_dialog_camera_permission_body",
                       .positiveLabel = std::move(confirmKey),
                       .negativeLabel = "key_dialog_camera_permission_disallow",
                       .positiveAction = std::move(onConfirm),
                       .negativeAction = [self = Ref(this)] {
                         // The manager may be gone when the button is pressed. Dropping the
                         // callback keeps a late answer from reaching a caller whose user
                         // declined.
                         if (self) self->camerPremissionCallback_ = nullptr;
                       }});
}

void CameraPermissionManager::RequestCameraPermission() {
  Log::Info("CameraPermissionManager: RequestCameraPermission");
  CameraPermission::Current().RequestCameraPermission([](PermissionAnswer answer) {
    if (answer == PermissionAnswer::DeniedForGood) CountQuestion();
    DeliverAnswer(answer == PermissionAnswer::Granted);
  });
}

// The manager is looked up only after the delay, since the scene may have changed by then; without
// one the answer is dropped.
Task<> CameraPermissionManager::DeliverAnswer(bool granted) {
  co_await RealSeconds(kAnswerDelay);
  const Ref<CameraPermissionManager> manager = GetInstance();
  // A copy, since the callback may start a new request.
  if (const auto callback = manager ? manager->camerPremissionCallback_ : nullptr) callback(granted);
}

void CameraPermissionManager::OpenSettings() {
  Log::Info("CameraPermissionManager: OpenSettings");
  NativeLayerAPI::GoToSettings();
}

}  // namespace orvessa::app
