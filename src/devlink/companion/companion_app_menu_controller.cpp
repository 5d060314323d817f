/*
 * Fills the companion's menu from the stored settings and stores what was entered before the app's
 * scene loads. OnCreate copies the settings into the fields, and LoadCompanionApp copies them
 * back. Opening the QR code scene stores nothing, so edits made in the fields are not kept on that
 * way.
 */
#include "devlink/companion/companion_app_menu_controller.h"

#include <charconv>

#include "devlink/companion/app_settings.h"
#include "devlink/companion/ui_elements.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/controls/input_field.h"
#include "util/screen_utils.h"

namespace orvessa::devlink {

std::optional<int> ParsePort(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so one plus is dropped here: " +8433 " gives 8433.
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must take up the whole text: "84a" gives nothing, nor does a number too large for
  // an int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void CompanionAppMenuController::OnCreate() {
  if (ipInputField && ipInputField->inputField) ipInputField->inputField->SetText(AppSettings::WebSocketServerHost());
  if (portInputField && portInputField->inputField) {
    portInputField->inputField->SetText(std::to_string(AppSettings::WebSocketServerPort()));
  }
  if (frontCameraToggle) frontCameraToggle->SetIsOn(AppSettings::UseFrontCamera());
  // Kept on by default: the phone films the patient for the whole session.
  util::ScreenUtils::AllowSleep(AppSettings::EnableScreenSleep() ? Device::kSystemSleepTimeout : Device::kNeverSleep);
}

void CompanionAppMenuController::LoadCompanionApp() {
  if (ipInputField && ipInputField->inputField)
    AppSettings::SetWebSocketServerHost(ipInputField->inputField->GetText());
  if (portInputField && portInputField->inputField) {
    // Text that is no number leaves the stored port as it was.
    if (const auto port = ParsePort(portInputField->inputField->GetText())) AppSettings::SetWebSocketServerPort(*port);
  }
  if (frontCameraToggle) AppSettings::SetUseFrontCamera(frontCameraToggle->IsOn());
  // Comes last, because an AppSettings component reads the stored values as soon as it is created.
  SceneLoader::Load(kAppScene);
}

void CompanionAppMenuController::LoadQrCodeScene() { SceneLoader::Load(kQrScene); }

}  // namespace orvessa::devlink
