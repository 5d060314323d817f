/*
 * Keeps the chosen profile as an integer on the device alone: the read passes `local` as true, the
 * write passes `sync` as false.
 */
#include "app/performance/performance_profile.h"

#include "app/preferences/app_preferences.h"

namespace orvessa::app::PerformanceProfileExtensions {

PerformanceProfile GetFromAppPreferences() {
  return static_cast<PerformanceProfile>(
      AppPreferences::GetInt(AppPreferences::KeyAppPerformance, static_cast<int>(GetDefault()), true));
}

void SetToAppPreferences(PerformanceProfile profile) {
  AppPreferences::SetInt(AppPreferences::KeyAppPerformance, static_cast<int>(profile), false);
}

}  // namespace orvessa::app::PerformanceProfileExtensions
