#pragma once

#include "app/access/app_access_manager.h"
#include "app/preferences/app_preferences.h"

namespace orvessa::level {

/// Whether other people may be in the picture: the role has the option, and the user has switched it on.
inline bool IsMultiUserOptionOn() {
  const auto access = app::AppAccessManager::Instance();
  return access && access->AppAccess().EnableLargeModelOption() &&
         app::AppPreferences::GetBool(app::AppPreferences::KeyEnableMultiUser, false);
}

}  // namespace orvessa::level
