/*
 * Adds the "open" step, which brings up the login screen through the screen manager and throws for
 * any other name.
 */
#include "main/drive/steps.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::main {

void AddScreenSteps(Driver& driver) {
  driver.AddStep("open", [](const ScriptStep& step) {
    if (step.Text(0) != "login") throw std::runtime_error("The only screen that can be opened is \"login\"");
    screens::AppScreensManager::GetAppScreensManager()->OpenLoginScreen(true, true);
  });
}

}  // namespace orvessa::main
