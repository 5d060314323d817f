/*
 * Keeps the companion's connection settings in the device's settings and passes them to the scene.
 * The static accessors hold no copy of their own: each read goes to DeviceSettings, so a value
 * that was just set is what the next read finds. OnCreate uses the same accessors to fill in the
 * client's address and the camera's side.
 */
#include "devlink/companion/app_settings.h"

#include <fmt/format.h>

#include "devlink/companion/web_socket_client_controller.h"
#include "engine/camera/tavrin_camera_frame_provider.h"
#include "platform/device/device_settings.h"
#include "platform/net/certificate.h"
#include "platform/net/url.h"

namespace orvessa::devlink {

std::string AppSettings::WebSocketServerHost() { return DeviceSettings::GetString(kHostKey, ""); }
void AppSettings::SetWebSocketServerHost(std::string_view host) { DeviceSettings::SetString(kHostKey, host); }
int AppSettings::WebSocketServerPort() { return DeviceSettings::GetInt(kPortKey, kDefaultPort); }
void AppSettings::SetWebSocketServerPort(int port) { DeviceSettings::SetInt(kPortKey, port); }
// Switches are stored as integers: 0 or a missing entry reads as false, other values as true.
bool AppSettings::UseFrontCamera() { return DeviceSettings::GetInt(kFrontCameraKey, 0) != 0; }
void AppSettings::SetUseFrontCamera(bool use) { DeviceSettings::SetInt(kFrontCameraKey, use ? 1 : 0); }
bool AppSettings::EnableScreenSleep() { return DeviceSettings::GetInt(kScreenSleepKey, 0) != 0; }
void AppSettings::SetEnableScreenSleep(bool enable) { DeviceSettings::SetInt(kScreenSleepKey, enable ? 1 : 0); }
std::string AppSettings::ServerFingerprint() { return DeviceSettings::GetString(kFingerprintKey, ""); }
void AppSettings::SetServerFingerprint(std::string_view fingerprint) {
  DeviceSettings::SetString(kFingerprintKey, fingerprint);
}

std::string AppSettings::GetServerUrl() {
  return fmt::format("wss://{}:{}/tavrin-engine/", WebSocketServerHost(), WebSocketServerPort());
}

// Parses the assembled URL, the same text that OnCreate hands to the client, rather than host and
// port apart.
bool AppSettings::HasValidSettings() { return net::ParseUrl(GetServerUrl()).has_value(); }

bool AppSettings::ApplyPairingCode(std::string_view text) {
  if (!text.starts_with("wss://")) return false;
  const auto url = net::ParseUrl(text);
  // Both checks stand before the first write, so a refused code leaves the former pairing whole.
  if (!url) return false;
  SetWebSocketServerHost(url->host);
  SetWebSocketServerPort(url->port);
  // Written for each accepted code, even one without the parameter, so that the former server's
  // fingerprint does not stay beside a new host.
  SetServerFingerprint(net::NormalizeFingerprint(url->Parameter("fingerprint").value_or("")));
  return true;
}

void AppSettings::OnCreate() {
  if (!HasValidSettings()) return;
  if (webSocketClientController) webSocketClientController->serverUrl = GetServerUrl();
  if (cameraFrameProvider) cameraFrameProvider->useFrontFacingCamera = UseFrontCamera();
}

}  // namespace orvessa::devlink
