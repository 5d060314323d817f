/*
 * Switches its object on or off by the current user and role, once on creation and again whenever
 * either changes.
 */
#include "app/access/access_protected.h"

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"

namespace orvessa::app {

void AccessProtected::OnCreate() {
  const auto check = [this](const auto&) { Object().SetActive(ShouldShow()); };
  // Set directly first, since without the managers no callback would ever do it.
  Object().SetActive(ShouldShow());
  if (const auto access = AppAccessManager::Instance()) Keep(access->OnAccessChanged(check));
  if (const auto users = UserManager::Instance()) Keep(users->OnUserChanged(check));
}

bool AccessProtected::ShouldShow() const {
  if (!AppAccessManager::HasAppAccess() || !UserManager::Instance()->IsLoggedIn()) return enableByDefault;
  const UserData& user = *UserManager::Instance()->CurrentUser();
  const bool needsFlag = !featureFlag.empty() && featureFlag != "None";
  // Conditions add up: Physician with the flag "TherapyPlan" needs both a physician and that flag.
  return (userType != UserType::Physician || user.IsPhysician()) && (!developerOnly || user.IsDeveloper()) &&
         (!needsFlag || AppAccessManager::Instance()->AppAccess().HasFlag(featureFlag));
}

}  // namespace orvessa::app
