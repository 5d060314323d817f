/*
 * Shows or hides a list of objects together, deciding afresh at creation and whenever the user or
 * the access rights change.
 */
#include "screens/therapists/therapist_tabs.h"

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"

namespace orvessa::screens {

void TherapistOnly::OnCreate() {
  if (const auto users = app::UserManager::Instance())
    Keep(users->OnUserChanged([this](const app::UserData*) { Refresh(); }));
  if (const auto access = app::AppAccessManager::Instance()) {
    Keep(access->OnAccessChanged([this](const app::AppAccess&) { Refresh(); }));
  }
  Refresh();
}

void TherapistOnly::Refresh() {
  const auto access = app::AppAccessManager::Instance();
  // Both the physician check and the patient list flag must hold; without an access manager the
  // objects stay hidden.
  const bool shown =
      app::UserManager::IsPhysician() && access && access->AppAccess().HasFlag(app::FeatureFlag::PatientList);
  for (const Ref<SceneObject>& object : objects) {
    if (object) object->SetActive(shown);
  }
}

}  // namespace orvessa::screens
