#pragma once

#include "platform/scene/component.h"

namespace orvessa::world {

/// What a side-scroller character stands on, for the sound of its landing.
enum class GroundTypeOption { None, Ground, Platform };

/// Marks a course's ground and platforms; the character reads it from the collider that it lands on.
class SideScrollerPlatform : public Component {
 public:
  GroundTypeOption type = GroundTypeOption::None;
};

}  // namespace orvessa::world
