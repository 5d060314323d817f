/*
 * Sets sibling order and canvas alpha once on creation, and connects the tap sound on the first
 * frame.
 */
#include "level/ui/widgets/small_widgets.h"

#include "catalog/audio/sfx_player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"

namespace orvessa::level {

void OrderInParent::OnCreate() {
  Object().SetSiblingIndex(index);
  SetEnabled(false);
}

void ShowOnAwake::OnCreate() { Object().Get<CanvasGroup>().alpha = visible ? 1 : 0; }

void ButtonClickFx::OnFirstFrame() {
  Keep(Object().Get<Button>().onClick.Add([] {
    // Looked up at each click, which stays silent without a player.
    if (const auto sounds = catalog::SfxPlayer::Instance()) sounds->ButtonTap();
  }));
}

}  // namespace orvessa::level
