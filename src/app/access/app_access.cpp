/*
 * Finds the role documents and decides whether a role has a feature.
 */
#include "app/access/app_access.h"

#include <algorithm>

#include "app/cloud/firebase_manager.h"

namespace orvessa::app {

cloud::CollectionReference AppAccess::Collection() { return FirebaseManager::Firestore().Collection("AppAccess"); }

bool AppAccess::HasFlag(std::string_view flag) const {
  const auto isIn = [flag](const auto& names) { return std::ranges::find(names, flag) != names.end(); };
  // Only one list counts for a given flag: denying "TherapyPlan" changes nothing, and neither does
  // allowing "PatientList".
  return isIn(DefaultEnabledFeatures) ? !isIn(featureFlagDL) : isIn(featureFlagAL);
}

bool AppAccess::HasFlag(FeatureFlag flag) const { return flag == FeatureFlag::None || HasFlag(EnumName(flag)); }

}  // namespace orvessa::app
