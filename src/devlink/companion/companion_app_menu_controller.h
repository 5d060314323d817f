#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace orvessa::devlink {

class ButtonElements;
class InputFieldElements;

/// The companion's menu: fills the form from the stored settings, and stores it on connecting.
class CompanionAppMenuController : public Component {
 public:
  static constexpr std::string_view kAppScene = "CompanionApp";
  static constexpr std::string_view kQrScene = "CompanionAppQR";

  Ref<InputFieldElements> ipInputField;
  Ref<InputFieldElements> portInputField;
  Ref<ButtonElements> frontCameraToggle;

  /// Keeps the host as typed, the port when it reads as a whole number, and the camera; then opens the link's scene.
  void LoadCompanionApp();
  void LoadQrCodeScene();

 private:
  void OnCreate() override;
};

/// The port typed in: a whole decimal number with optional spaces around it and a sign; none otherwise.
std::optional<int> ParsePort(std::string_view text);

}  // namespace orvessa::devlink
