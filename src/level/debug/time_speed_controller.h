#pragma once

#include "platform/scene/component.h"

namespace orvessa::level {

/// In the editor, the keys 1 to 5 and 9 set the game's speed to their number, and 0 to a tenth.
class TimeSpeedController : public Component {
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace orvessa::level
