/*
 * Keeps a cache of alerts per patient, filled by a first read and then kept current by a listener
 * on the same collection. Both paths end in Process, which replaces the patient's entry and
 * notifies the subscribers. The cache and the listeners belong to the signed-in account and are
 * dropped together when it changes. A load that is suspended across such a change returns nothing.
 */
#include "people/alerts/user_alert_manager.h"

#include "app/users/user_manager.h"
#include "catalog/localization/localization_db.h"
#include "platform/core/log.h"

namespace orvessa::people {

// Without a user manager at this moment nothing is subscribed, `isPhysician_` stays false and each
// load comes back empty.
void UserAlertManager::DoOnAwake() {
  if (const auto users = app::UserManager::Instance()) {
    Keep(users->OnUserChanged([this](const app::UserData* user) { OnUserChanged(user); }));
  }
  catalog::LocalizationDB::InjectEntry("en", "sample_alert_title_key", "This is a sample alert");
  std::string description;
  // Joins nine sentences with commas, with a line break after the fourth.
  for (int i = 0; i < 9; ++i) {
    description += i == 0 ? "" : i == 4 ? ", \n" : ", ";
    description += "This is a sample alert";
  }
  catalog::LocalizationDB::InjectEntry("en", "sample_alert_description_key", description + "!!!");
  catalog::LocalizationDB::InjectEntry("en", "sample_suggestion_title_key", "This is a sample suggestion");
  catalog::LocalizationDB::InjectEntry(
      "en", "sample_suggestion_description_key",
      "\nThis is a sample suggestion. The user should do {int_parameter} of {string_parameter}.");
  catalog::LocalizationDB::InjectEntry("en", "sample_string_parameter_value", "SOME STRING");
}

// Signing out counts as a change to the empty id. News about the same account only refreshes
// `isPhysician_` and keeps cache and listeners.
void UserAlertManager::OnUserChanged(const app::UserData* user) {
  isPhysician_ = user && user->IsPhysician();
  const std::string userId = user ? user->id : "";
  // Another account's patients' alerts must neither show nor go on being followed.
  if (std::exchange(userId_, userId) != userId) {
    alertListeners_.clear();
    alerts_.clear();
  }
}

Task<std::vector<UserAlert>> UserAlertManager::LoadAlertsFor(PatientPtr patient) {
  if (!isPhysician_ || !patient) co_return {};
  const std::string refId = patient->GetRefId();
  if (refId.empty()) co_return {};
  // The listener, not the cache entry, marks a patient as loaded: only while it is attached are
  // the cached alerts kept current.
  if (alertListeners_.contains(refId)) {
    const auto cached = alerts_.find(refId);
    co_return cached != alerts_.end() ? cached->second : std::vector<UserAlert>();
  }
  const auto collection = UserAlert::Collection(patient.get());
  if (!collection) co_return {};
  // Copied before the wait, because `userId_` may change while the coroutine is suspended.
  const std::string userId = userId_;
  const cloud::QuerySnapshot first = co_await collection->Get();
  // An answer for the previous account belongs to nobody now.
  if (userId != userId_) co_return {};
  Process(refId, first);
  // Checked a second time, since another call for the same patient may have attached a listener
  // during the wait.
  if (!alertListeners_.contains(refId)) {
    alertListeners_[refId] =
        collection->Listen([this, refId](const cloud::QuerySnapshot& snapshot) { Process(refId, snapshot); });
  }
  co_return alerts_[refId];
}

Task<UserAlert> UserAlertManager::LoadAlertsFor() {
  // The unreachable co_return below makes this a coroutine, so the exception goes into the task
  // instead of leaving the call itself.
  throw std::logic_error("Alerts cannot be loaded by the user");
  co_return {};
}

void UserAlertManager::Process(const std::string& refId, const cloud::QuerySnapshot& snapshot) {
  // The entry is emptied first, so alerts deleted in the backend vanish. If the third document
  // cannot be converted, the first two stay cached and the subscribers are not called.
  std::vector<UserAlert>& alerts = alerts_[refId] = {};
  try {
    for (const cloud::DocumentSnapshot& document : snapshot.documents)
      alerts.push_back(document.ConvertTo<UserAlert>());
  } catch (const cloud::ConversionError& error) {
    Log::Error("UserAlertManager: an alert of {} cannot be read: {}", refId, error.what());
    return;
  }
  try {
    // Caught here so that a failing subscriber breaks neither the load that is under way nor the
    // following of the collection.
    onAlertsUpdated_.NotifyOrThrow(refId, alerts);
  } catch (const std::exception& error) {
    Log::Error("UserAlertManager: a listener failed: {}", error.what());
  }
}

Subscription UserAlertManager::OnAlertsUpdated(Listener action) {
  Subscription subscription = onAlertsUpdated_.Add(action);
  // The replay runs over a copy, because `action` may itself cause loads or updates that change
  // `alerts_`.
  const auto cached = alerts_;
  for (const auto& [refId, alerts] : cached) action(refId, alerts);
  return subscription;
}

}  // namespace orvessa::people
