#include "app/ui/sprite_toggle.h"

#include "platform/animation/tween/tween.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::app {

void SpriteToggle::SetState(bool isOn) {
  KillTweens(*imageOn);
  KillTweens(*imageOff);
  imageOn->SetAlpha(isOn ? 1 : 0);
  imageOff->SetAlpha(isOn ? 0 : 1);
}

}  // namespace orvessa::app
