#pragma once

#include "app/singleton.h"
#include "people/alerts/user_alert.h"
#include "platform/core/notification.h"
#include "platform/core/task.h"

namespace orvessa::app {
struct UserData;
}

namespace orvessa::people {

/// Loads a therapist's patients' alerts and follows them. Create it after the user manager.
class UserAlertManager : public app::SingletonAppManager<UserAlertManager> {
 public:
  using Listener = std::function<void(const std::string& refId, const std::vector<UserAlert>& alerts)>;

  bool IsPhysician() const { return isPhysician_; }

  /// The patient's alerts, followed from now on; a second call gives the cached ones. Empty for someone who is not a
  /// therapist. Fails when the first read does.
  Task<std::vector<UserAlert>> LoadAlertsFor(PatientPtr patient);
  /// A user's own alerts are not loaded here: this always fails with "Alerts cannot be loaded by the user".
  Task<UserAlert> LoadAlertsFor();
  /// Hears each patient's alerts, at once those that are cached.
  Subscription OnAlertsUpdated(Listener action);

 private:
  void DoOnAwake() override;
  void OnUserChanged(const app::UserData* user);
  void Process(const std::string& refId, const cloud::QuerySnapshot& snapshot);

  bool isPhysician_ = false;
  std::string userId_;
  std::map<std::string, Subscription> alertListeners_;
  std::map<std::string, std::vector<UserAlert>> alerts_;
  Notification<const std::string&, const std::vector<UserAlert>&> onAlertsUpdated_;
};

}  // namespace orvessa::people
