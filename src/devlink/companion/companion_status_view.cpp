/*
 * Each late frame reads the connection controller's state and turns it into a localized heading, a
 * detail text and a light. Nothing is remembered between frames: the texts are built anew and
 * compared with those on screen. ErrorKey maps a failure's raw words to the key of an explanation
 * for the user.
 */
#include "devlink/companion/companion_status_view.h"

#include <fmt/format.h>

#include "catalog/localization/localization_manager.h"
#include "devlink/companion/web_socket_client_controller.h"
#include "platform/net/websocket.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::devlink {

// An unusable address wins over whatever the error says, so the error is classified only for
// connections that were really tried. Words that match no known failure count as a connection that
// ended.
std::string_view CompanionStatusView::ErrorKey(std::string_view error, bool atStart) {
  if (atStart) return "companion_error_address";
  switch (net::ConnectFailureOf(error)) {
    case net::ConnectFailure::NotFound:
      return "companion_error_not_found";
    case net::ConnectFailure::Unreachable:
      return "companion_error_unreachable";
    case net::ConnectFailure::Untrusted:
      return "companion_error_untrusted";
    case net::ConnectFailure::SecureHandshake:
      return "companion_error_secure";
    case net::ConnectFailure::WebSocketHandshake:
      return "companion_error_not_the_app";
    case net::ConnectFailure::None:
      break;
  }
  return "companion_error_ended";
}

void CompanionStatusView::OnLateFrame() {
  // Only the controller is required; the title, detail and light may each be left unset.
  if (!client) return;
  using catalog::LocalizationManager;
  const bool connected = client->Connected();
  const std::string error = client->StatusText();
  // The order decides: an old error does not matter once connected, and "retrying" is reached only
  // while still trying with an error at hand.
  const std::string key = connected             ? "companion_connected"
                          : !client->IsTrying() ? "companion_cannot_connect"
                          : error.empty()       ? "companion_connecting"
                                                : "companion_retrying";
  const std::string heading = LocalizationManager::GetLocalizedStringForKey(key);
  if (title && title->GetText() != heading) title->SetText(heading);
  // The server's URL is on the first line in all cases. The second holds the event count when
  // connected, the explanation when there is an error, and is absent otherwise. The localized
  // "companion_events" text is itself a format pattern, checked only at run time, so each
  // translation must be a valid one.
  const std::string text =
      connected
          ? fmt::format("{}\n{}", client->serverUrl,
                        fmt::format(fmt::runtime(LocalizationManager::GetLocalizedStringForKey("companion_events")),
                                    client->EventsSent()))
      : error.empty()
          ? client->serverUrl
          : fmt::format("{}\n{}", client->serverUrl,
                        LocalizationManager::GetLocalizedStringForKey(ErrorKey(error, !client->IsTrying())));
  if (detail && detail->GetText() != text) detail->SetText(text);
  if (light) light->color = connected ? Color::Hex(0x2BD9A8) : Color::Hex(0xFFB020);
}

}  // namespace orvessa::devlink
