#pragma once

#include <vector>

#include "platform/ui/graphics/image.h"

namespace orvessa::screens {

/// Switches the image beside it among several pictures.
class ImageMultiSpritesSetter final : public Component {
 public:
  std::vector<Sprite> sprites;

  /// An index out of range changes nothing.
  void SetSpriteByIndex(int index) {
    const auto image = Object().Find<Image>();
    if (image && index >= 0 && index < std::ssize(sprites)) image->sprite = sprites[index];
  }
};

}  // namespace orvessa::screens
