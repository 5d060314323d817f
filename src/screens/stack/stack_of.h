#pragma once

#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

/// The stack that a screen, or a part of one, was opened on; also while the screens are hidden.
inline AppScreensManager& StackOf(const Component& screen) {
  return *screen.Object().FindInParents<AppScreensManager>(Inactive::Include);
}

}  // namespace orvessa::screens
