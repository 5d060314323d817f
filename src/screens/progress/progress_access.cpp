/*
 * Sets the visibility of the progress tabs from the feature flags of the current access, once on
 * creation and again after each user or access change.
 */
#include "screens/progress/progress_access.h"

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"

namespace orvessa::screens {

void ProgressAccess::OnCreate() {
  if (const auto users = app::UserManager::Instance())
    Keep(users->OnUserChanged([this](const app::UserData*) { Refresh(); }));
  if (const auto access = app::AppAccessManager::Instance())
    Keep(access->OnAccessChanged([this](const app::AppAccess&) { Refresh(); }));
  Refresh();
}

void ProgressAccess::Refresh() {
  const auto access = app::AppAccessManager::Instance();
  bool any = false;
  for (const Page& page : pages) {
    // Without an access manager no page counts as shown, so every tab and the area go dark.
    const bool shown = access && access->AppAccess().HasFlag(page.flag);
    if (page.tab) page.tab->SetActive(shown);
    any = any || shown;
  }
  if (area) area->SetActive(any);
}

}  // namespace orvessa::screens
