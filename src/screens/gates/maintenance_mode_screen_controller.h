#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::app {
struct AppData;
}

namespace orvessa::screens {

/// Bars the app for as long as the app-data document says that the service is in maintenance.
class MaintenanceModeScreenController final : public Component {
 public:
  Ref<Text> body;
  Ref<Button> quitBtn, bypassBtn;

  void CloseMaintenanceScreen();
  void Quit();
  /// Does nothing for anyone but a developer.
  void Bypass();

 private:
  void OnCreate() override;
  void AppDataChanged(const app::AppData& appData);
};

}  // namespace orvessa::screens
