#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace orvessa::engine {
class TavrinCameraFrameProvider;
}

namespace orvessa::devlink {

class WebSocketClientController;

/// The companion's connection settings, kept in the device's settings. The scene component hands them to the client
/// and the camera of its scene when it is made, before anything starts.
class AppSettings : public Component {
 public:
  static constexpr std::string_view kHostKey = "CompanionApp.WebSocketServerHost";
  static constexpr std::string_view kPortKey = "CompanionApp.WebSocketServerPort";
  static constexpr std::string_view kFrontCameraKey = "CompanionApp.UseFrontCamera";
  static constexpr std::string_view kScreenSleepKey = "CompanionApp.EnableScreenSleep";
  /// The SHA-256 of the server's certificate, the only one that the client trusts.
  static constexpr std::string_view kFingerprintKey = "CompanionApp.ServerCertificateFingerprint";
  static constexpr int kDefaultPort = 8433;

  Ref<WebSocketClientController> webSocketClientController;
  Ref<engine::TavrinCameraFrameProvider> cameraFrameProvider;

  static std::string WebSocketServerHost();
  static void SetWebSocketServerHost(std::string_view host);
  static int WebSocketServerPort();
  static void SetWebSocketServerPort(int port);
  static bool UseFrontCamera();
  static void SetUseFrontCamera(bool use);
  static bool EnableScreenSleep();
  static void SetEnableScreenSleep(bool enable);
  static std::string ServerFingerprint();
  static void SetServerFingerprint(std::string_view fingerprint);

  /// "wss://{host}:{port}/tavrin-engine/", the host as it was typed.
  static std::string GetServerUrl();
  /// Whether that URL is an absolute address.
  static bool HasValidSettings();

  /// Takes the server's address from the text of a pairing code: a "wss://" address, with its case, whose host and
  /// port are kept, with the certificate's fingerprint from its "fingerprint" parameter. Answers false, changing
  /// nothing, for any other text.
  static bool ApplyPairingCode(std::string_view text);

 private:
  void OnCreate() override;
};

}  // namespace orvessa::devlink
