#pragma once

#include <string>

#include "platform/scene/component.h"

/// A plain notice over everything else, for failures that can come before the app has any screen.
namespace orvessa::engine::TavrinToastControl {

/// Fades in, holds for `duration` game seconds and fades out. It stops where it is when `owner` is disabled.
RoutineHandle ShowToast(Component& owner, std::string text, int duration);

}  // namespace orvessa::engine::TavrinToastControl
