#include <stdexcept>

#include "main/drive/steps.h"

namespace orvessa::main {

void AddPictureSteps(Driver& driver) {
  driver.AddStep("screenshot", [&](const ScriptStep& step) {
    // A process has one GL surface at a time.
    if (driver.InWindow()) throw std::runtime_error("Screenshots are taken headless, not with --window");
    driver.screen.Capture().SavePng(step.Text(0));
  });
}

}  // namespace orvessa::main
