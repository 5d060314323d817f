/*
 * Opens the settings through the screen stack when the optional settings button is clicked.
 */
#include "screens/catalog/main_screen_controller.h"

#include "screens/stack/stack_of.h"

namespace orvessa::screens {

void MainScreenController::OnCreate() {
  if (settingsBtn) Keep(settingsBtn->onClick.Add([this] { StackOf(*this).OpenSettings(true); }));
}

}  // namespace orvessa::screens
