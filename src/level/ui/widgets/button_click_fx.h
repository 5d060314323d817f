#pragma once

#include "platform/scene/component.h"

namespace orvessa::level {

/// Gives its object's button the tap sound.
class ButtonClickFx : public Component {
  void OnFirstFrame() override;
};

}  // namespace orvessa::level
