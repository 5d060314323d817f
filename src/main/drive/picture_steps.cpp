#include "main/drive/steps.h"

namespace orvessa::main {

void AddPictureSteps(Driver& driver) {
  driver.AddStep("screenshot", [&](const ScriptStep& step) { driver.screen.Capture().SavePng(step.Text(0)); });
}

}  // namespace orvessa::main
