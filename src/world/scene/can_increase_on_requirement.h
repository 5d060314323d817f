#pragma once

#include "platform/scene/component.h"

namespace orvessa::world {

/// Marks an object for a level's script.
class CanIncreaseOnRequirement : public Component {};

}  // namespace orvessa::world
