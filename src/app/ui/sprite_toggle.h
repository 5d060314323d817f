#pragma once

#include "platform/scene/component.h"

namespace orvessa {
class Image;
}

namespace orvessa::app {

/// Shows one of two images, such as a filled or an empty star.
class SpriteToggle : public Component {
 public:
  Ref<Image> imageOn;
  Ref<Image> imageOff;

  /// At once; running fades of both images stop.
  void SetState(bool isOn);
};

}  // namespace orvessa::app
