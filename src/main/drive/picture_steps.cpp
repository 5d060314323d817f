#include <filesystem>
#include <stdexcept>

#include "content/hud/hud_parts.h"
#include "main/drive/steps.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace orvessa::main {

void AddPictureSteps(Driver& driver) {
  driver.AddStep("screenshot", [&](const ScriptStep& step) {
    // A process has one GL surface at a time.
    if (driver.InWindow()) throw std::runtime_error("Screenshots are taken headless, not with --window");
    const std::filesystem::path file = step.Text(0);
    // "world" leaves every overlay out, as the catalog's pictures of play do; "board" keeps the canvases below the
    // HUD, where a game draws its board, and leaves out the HUD, the cards and the buttons above it.
    std::vector<Ref<Canvas>> hidden;
    if (step.ArgumentCount() > 1) {
      const std::string kind = step.Text(1);
      if (kind != "world" && kind != "board")
        throw FormatError("A screenshot is of the whole screen, of the world, or of the board");
      for (const Ref<Canvas>& canvas : Scene::FindAll<Canvas>()) {
        if (!canvas->IsEnabled()) continue;
        if (kind == "board" && (!canvas->IsOutermost() || canvas->sortingOrder < content::kHudOrder)) continue;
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
