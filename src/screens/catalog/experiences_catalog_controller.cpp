/*
 * Fills the home list with a block for each catalog category, and rebuilds it on notice that the
 * access or the user has changed. Both subscriptions lead to PopulateList, which first clears the
 * earlier blocks and then creates new ones only for a present, active user. Enabling and disabling
 * the screen are reported to analytics as opening and closing the home screen.
 */
#include "screens/catalog/experiences_catalog_controller.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/analytics/analytics_manager.h"
#include "app/users/user_manager.h"
#include "catalog/catalog_manager.h"
#include "people/progress/user_progression_manager.h"
#include "screens/catalog/experience_category_controller.h"
#include "screens/progression/user_progression_ui_controller.h"

namespace orvessa::screens {

void ExperiencesCatalogController::DoOnAwake() {
  Keep(app::AppAccessManager::Instance()->OnAccessChanged([this](const app::AppAccess&) {
    userProgressionPanel->SetActive(people::UserProgressionManager::IsUserProgressionAllowed());
    PopulateList();
  }));
}

void ExperiencesCatalogController::OnFirstFrame() {
  inactiveUserPanel->SetActive(false);
  Keep(app::UserManager::Instance()->OnUserChanged([this](const app::UserData* user) {
    // A notice without a user leaves the panel and the list as they are.
    if (!user) return;
    inactiveUserPanel->SetActive(user->IsInactive());
    PopulateList();
  }));
}

void ExperiencesCatalogController::OnEnable() {
  app::AnalyticsManager::TrackScreenOpenEvent(app::AnalyticsKeys::HomeScreen);
}

void ExperiencesCatalogController::OnDisable() {
  app::AnalyticsManager::TrackScreenCloseEvent(app::AnalyticsKeys::HomeScreen);
}

void ExperiencesCatalogController::PopulateList() {
  if (!experiencesList) return;
  // Repeated calls would pile up duplicate blocks if the earlier ones were not removed first.
  for (const Ref<SceneObject>& child : experiencesList->Children())
    if (std::ranges::find(staticContent, child) == staticContent.end()) child->DestroyNow();

  const auto& user = app::UserManager::Instance()->CurrentUser();
  // This test comes after the clearing, so a missing or inactive user is left with the static
  // content alone.
  if (!user || user->IsInactive()) return;
  for (const catalog::GameCategory& category : catalog::CatalogManager::Instance()->Catalogs())
    Instantiate(catalogPrefab, experiencesList.Get())
        .Get<ExperienceCategoryController>()
        .PopulateUIForSingleList(category);
}

Ref<UserProgressionUIController> ExperiencesCatalogController::GetUserProgressionUIController() const {
  return userProgressionPanel->FindInChildren<UserProgressionUIController>(Inactive::Include);
}

}  // namespace orvessa::screens
