#pragma once

#include <optional>
#include <string_view>

#include "devlink/server/server_manager.h"
#include "platform/scene/ref.h"

namespace orvessa {
class Button;
class Image;
class Text;
class SceneObject;
}  // namespace orvessa

namespace orvessa::devlink {

/// Covers the app while no companion is connected, with the pairing code of the server's address and a warning that
/// the link is on; afterwards a small badge says so. Nothing below can be touched meanwhile, so no level starts
/// before a companion can run its components; its button turns the link off and starts the app again without it.
class DevelopmentLinkPanel : public ServerManager {
 public:
  Ref<SceneObject> panel;  ///< Shown until a companion connects.
  Ref<Image> code;         ///< The pairing code.
  Ref<Text> address;       ///< The server's address, for typing it in.
  Ref<Text> status;        ///< Waiting, or why it failed.
  Ref<SceneObject> badge;  ///< Shown once connected.
  Ref<Button> turnOff;     ///< Switches the link off for good and restarts the app.

  /// The pairing code's text: the address with the certificate's fingerprint.
  std::string PairingText() const;

 private:
  void OnCreate() override;
  void OnServerStarted() override;
  void OnConnectionEstablished() override;
};

}  // namespace orvessa::devlink

namespace orvessa::devlink {

/// The device setting that, at 1, turns the development link on at every start, on the port of the next setting.
inline constexpr std::string_view kDevelopmentLinkSetting = "key-development-link";
inline constexpr std::string_view kDevelopmentLinkPortSetting = "key-development-link-port";
inline constexpr int kDefaultDevelopmentLinkPort = 8433;

/// Asks for the development link on this port for this run of the app, before its first scene loads.
void RequestDevelopmentLink(int port);
/// Turns the link off: for the rest of this process and in the device setting.
void TurnDevelopmentLinkOff();
/// The port asked for, or the stored one when the device setting turns the link on; none while it stays off.
std::optional<int> RequestedDevelopmentLinkPort();

}  // namespace orvessa::devlink
