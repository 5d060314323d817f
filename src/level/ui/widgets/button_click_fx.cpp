/*
 * Plays the tap sound on a click, looking up the player each time; without one, clicks stay
 * silent.
 */
#include "level/ui/widgets/button_click_fx.h"

#include "catalog/audio/sfx_player.h"
#include "platform/ui/controls/button.h"

namespace orvessa::level {

void ButtonClickFx::OnFirstFrame() {
  Keep(Object().Get<Button>().onClick.Add([] {
    if (const auto sounds = catalog::SfxPlayer::Instance()) sounds->ButtonTap();
  }));
}

}  // namespace orvessa::level
