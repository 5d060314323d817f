/*
 * Decides whether the development link is on, and drives the overlay that pairs a companion with
 * it. A port requested for this run outranks the stored device setting. The base class calls
 * OnServerStarted after the start attempt, which shows the code or the error, and
 * OnConnectionEstablished once a companion connects, which swaps the panel for the badge.
 */
#include "devlink/server/development_link_panel.h"

#include "catalog/localization/localization_manager.h"
#include "devlink/companion/qr_code_renderer.h"
#include "devlink/server/web_socket_server_holder.h"
#include "platform/core/process_state.h"
#include "platform/device/device_settings.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::devlink {
namespace {

/// Whole pixels for each module of a code of about 60 modules, drawn sharp.
constexpr int kCodePixels = 512;

struct DevelopmentLinkRequest {
  std::optional<int> port;
};

}  // namespace

void RequestDevelopmentLink(int port) { ProcessState<DevelopmentLinkRequest>().port = port; }

// Both places must be cleared: RequestedDevelopmentLinkPort looks at the request first and at the
// setting next, so either one left over would keep the link on.
void TurnDevelopmentLinkOff() {
  ProcessState<DevelopmentLinkRequest>().port.reset();
  DeviceSettings::SetInt(kDevelopmentLinkSetting, 0);
}

// With 9000 requested and 8500 stored the result is 9000. With no request, the setting at 1 and no
// stored port, it is 8433.
std::optional<int> RequestedDevelopmentLinkPort() {
  if (const auto port = ProcessState<DevelopmentLinkRequest>().port) return port;
  if (DeviceSettings::GetInt(kDevelopmentLinkSetting, 0) == 1) {
    return DeviceSettings::GetInt(kDevelopmentLinkPortSetting, kDefaultDevelopmentLinkPort);
  }
  return std::nullopt;
}

std::string DevelopmentLinkPanel::PairingText() const {
  return GetWebSocketServerURL(true) + "?fingerprint=" + CertificateFingerprint();
}

void DevelopmentLinkPanel::OnCreate() {
  if (!turnOff) return;
  Keep(turnOff->onClick.Add([] {
    // Comes before the restart, so that the app no longer finds the link asked for when it starts
    // again.
    TurnDevelopmentLinkOff();
    Application::Restart();
  }));
}

void DevelopmentLinkPanel::OnServerStarted() {
  if (panel) panel->SetActive(true);
  if (badge) badge->SetActive(false);
  if (!WebSocketServerHolder::IsRunning()) {
    if (status)
      status->SetText(catalog::LocalizationManager::GetLocalizedStringForKey("devlink_failed") + " " + StartError());
    if (code) code->Object().SetActive(false);
    return;
  }
  if (code) {
    auto picture = std::make_shared<ImageTexture>(Bitmap(kCodePixels, kCodePixels), Sampling{.smooth = false});
    QrCodeRenderer::WriteTo(PairingText(), *picture);
    code->sprite = Sprite::FromTexture(std::move(picture));
  }
  if (address) address->SetText(GetWebSocketServerURL(true));
  if (status) catalog::LocalizationManager::LocalizeTMP(status, "devlink_waiting");
}

void DevelopmentLinkPanel::OnConnectionEstablished() {
  if (panel) panel->SetActive(false);
  if (badge) badge->SetActive(true);
}

}  // namespace orvessa::devlink
