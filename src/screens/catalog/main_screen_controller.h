#pragma once

#include "platform/ui/controls/button.h"
#include "screens/widgets/tab_bar.h"

namespace orvessa::screens {

/// The screen on which the way in ends: the home of the catalog.
class MainScreenController final : public Component {
 public:
  Ref<TabBarController> tabBarController;  ///< Empty while the catalog is the only tab.
  Ref<Button> settingsBtn;

  void ToHome() {
    if (tabBarController) tabBarController->OpenFirst();
  }

 private:
  void OnCreate() override;
};

}  // namespace orvessa::screens
