#pragma once

#include "screens/widgets/tab_bar.h"

namespace orvessa::screens {

/// The screen on which the way in ends: the home of the catalog.
class MainScreenController final : public Component {
 public:
  Ref<TabBarController> tabBarController;  ///< Empty while the catalog is the only tab.

  void ToHome() {
    if (tabBarController) tabBarController->OpenFirst();
  }
};

}  // namespace orvessa::screens
