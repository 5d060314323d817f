/*
 * Hooks the UI into the frame and keeps the list of canvases. Input events go to the router, and
 * layouts run in their own phase. The draw list is filled before the cameras draw, so that they
 * learn which areas are covered, and the overlay hook paints that same list later in the frame.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/render/render_hooks.h"
#include "platform/render/render_texture.h"
#include "platform/scene/frame_loop.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/paint/ui_painter.h"
#include "platform/ui/ui.h"

namespace orvessa {

UiSystem& UiSystem::Get() { return ProcessState<UiSystem>(); }

UiSystem::UiSystem() {
  events_ = FrameLoop::AddSystem(FramePhase::UiEvents, [this] {
    for (const InputEvent& event : Input::Events()) router_.Route(event);
  });
  layouts_ = FrameLoop::AddSystem(FramePhase::Layout, &Ui::UpdateLayouts);
  // The list is made before the cameras draw, so that they can leave what it covers unshaded.
  beforeCameras_ = RenderHooks::Get().beforeCameras.Add([this](std::vector<Rect>& covered) {
    drawList_.Clear();
    Ui::Draw(drawList_);
    drawList_.HideCovered();
    for (const auto& [texture, pixels] : drawList_.ShownTextures())
      if (auto* picture = dynamic_cast<RenderTexture*>(texture)) picture->ShowAt(pixels);
    covered.insert(covered.end(), drawList_.Covered().begin(), drawList_.Covered().end());
  });
  // Pictures that are painted, not loaded, take a while: they are begun on the pool while the level loads.
  warmUp_ = RenderHooks::Get().warmUp.Add([](const SceneObject& root) {
    // Inactive objects are included, so pictures on screens that are still closed get prepared
    // too.
    for (const Ref<Image>& image : root.FindAllInChildren<Image>(Inactive::Include))
      if (image->sprite.texture) image->sprite.texture->Prepare();
  });
  overlay_ = RenderHooks::Get().overlay.Add([this](const OverlayPass& pass) {
    pass.gl.Shared<UiPainter>().Paint(drawList_, pass);
    // Emptied once painted, so another overlay pass paints nothing until the list is filled again.
    drawList_.Clear();
  });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Clears out dead references along the way. A canvas that is already known is removed and added
  // again at the end.
  std::erase_if(canvases_, [&](const Ref<Canvas>& known) { return !known || known.Get() == &canvas; });
  canvases_.push_back(canvas);
}

std::vector<Canvas*> UiSystem::Canvases() {
  std::vector<Canvas*> shown;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsOutermost()) shown.push_back(canvas.Get());
  // Stable, so canvases of equal order keep the order of adding, the latest in front.
  std::ranges::stable_sort(shown, {}, &Canvas::sortingOrder);
  return shown;
}

}  // namespace orvessa
