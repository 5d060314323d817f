/*
 * Finds the level's result source and decides whether its button is offered; without an access
 * manager the answer is no.
 */
#include "level/results/analytics_result_source.h"

#include "app/access/app_access_manager.h"

namespace orvessa::level {

Ref<AnalyticsResultSource> AnalyticsResultSource::Find() {
  return Scene::Find<AnalyticsResultSource>(Inactive::Include);
}

bool AnalyticsResultSource::IsOffered() {
  const auto access = app::AppAccessManager::Instance();
  return access && access->AppAccess().HasAnalyticsResultButton();
}

}  // namespace orvessa::level
