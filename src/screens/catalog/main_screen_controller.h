#pragma once

#include "platform/scene/component.h"

namespace orvessa::screens {

/// The screen on which the way in ends: the home of the catalog.
class MainScreenController final : public Component {};

}  // namespace orvessa::screens
