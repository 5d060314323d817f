#include <filesystem>
#include <stdexcept>

#include "main/drive/steps.h"

namespace orvessa::main {

void AddPictureSteps(Driver& driver) {
  driver.AddStep("screenshot", [&](const ScriptStep& step) {
    // A process has one GL surface at a time.
    if (driver.InWindow()) throw std::runtime_error("Screenshots are taken headless, not with --window");
    const std::filesystem::path file = step.Text(0);
    // A catalog picture is a JPEG.
    if (file.extension() == ".jpg") return driver.screen.Capture().SaveJpeg(file);
    driver.screen.Capture().SavePng(file);
  });
}

}  // namespace orvessa::main
