#include "devlink/companion/companion_status_view.h"

#include <fmt/format.h>

#include "catalog/localization/localization_manager.h"
#include "devlink/companion/web_socket_client_controller.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::devlink {

void CompanionStatusView::OnLateFrame() {
  if (!client) return;
  using catalog::LocalizationManager;
  const bool connected = client->Connected();
  const std::string error = client->StatusText();
  const std::string key = connected             ? "companion_connected"
                          : !client->IsTrying() ? "companion_cannot_connect"
                          : error.empty()       ? "companion_connecting"
                                                : "companion_retrying";
  const std::string heading = LocalizationManager::GetLocalizedStringForKey(key);
  if (title && title->GetText() != heading) title->SetText(heading);
  const std::string text =
      connected
          ? fmt::format("{}\n{}", client->serverUrl,
                        fmt::format(fmt::runtime(LocalizationManager::GetLocalizedStringForKey("companion_events")),
                                    client->EventsSent()))
      : error.empty() ? client->serverUrl
                      : fmt::format("{}\n{}", client->serverUrl, error);
  if (detail && detail->GetText() != text) detail->SetText(text);
  if (light) light->color = connected ? Color::Hex(0x2BD9A8) : Color::Hex(0xFFB020);
}

}  // namespace orvessa::devlink
