#include <filesystem>
#include <stdexcept>

#include "main/drive/steps.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace orvessa::main {

void AddPictureSteps(Driver& driver) {
  driver.AddStep("screenshot", [&](const ScriptStep& step) {
    // A process has one GL surface at a time.
    if (driver.InWindow()) throw std::runtime_error("Screenshots are taken headless, not with --window");
    const std::filesystem::path file = step.Text(0);
    // "world" leaves every overlay out, as the catalog's pictures of play do.
    std::vector<Ref<Canvas>> hidden;
    if (step.ArgumentCount() > 1) {
      if (step.Text(1) != "world") throw FormatError("A screenshot is of the whole screen, or of the world");
      for (const Ref<Canvas>& canvas : Scene::FindAll<Canvas>()) {
        if (!canvas->IsEnabled()) continue;
        canvas->SetEnabled(false);
        hidden.push_back(canvas);
      }
    }
    const Bitmap picture = driver.screen.Capture();
    for (const Ref<Canvas>& canvas : hidden) canvas->SetEnabled(true);
    // A catalog picture is a JPEG.
    if (file.extension() == ".jpg") return picture.SaveJpeg(file);
    picture.SavePng(file);
  });
}

}  // namespace orvessa::main
