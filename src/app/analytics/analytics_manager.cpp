/*
 * Sends usage events and user properties to the analytics client, which is started lazily:
 * TrackEvent and UpdateUserRole call Setup first and go on only if the client is running. Setup
 * does nothing until the backend is set up and a user manager exists, so a later call is a new
 * attempt. Whether it succeeded is held in Session, together with the subscription that passes
 * user changes on to the role property. The other tracking methods here only choose a key and
 * properties and end in TrackEvent.
 */
#include "app/analytics/analytics_manager.h"

#include "app/cloud/firebase_manager.h"
#include "app/device/build_settings.h"
#include "app/device/native_layer_api.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_manager.h"
#include "platform/cloud/analytics.h"

namespace orvessa::app {
namespace {

struct Session {
  bool didSetup = false;
  Subscription userChanges;
};

bool DidSetup() { return ProcessState<Session>().didSetup; }
cloud::Analytics& Client() { return cloud::Analytics::Instance(); }

std::string Describe(const AnalyticsManager::Properties& properties) {
  std::vector<std::string> items;
  for (const auto& [name, value] : properties) items.push_back(name + ":" + cloud::ToString(value));
  return Join(items, ",");
}

}  // namespace

void AnalyticsManager::Setup() {
  // A backend that is still InSetup counts as not ready, so the attempt ends here and a later
  // event tries again.
  if (DidSetup() || !FirebaseManager::IsSetup() || !UserManager::HasInstance()) return;
  cloud::Analytics& client = Client();
  client.SetLogging(true);
  // Tracking options and child privacy control go in before Initialize, so they are in place when
  // the client starts.
  client.SetTrackingOptions({{"disableRegion", true}});
  client.EnableChildPrivacyControl();
  client.Initialize(BuildSettings::Get().analyticsApiKey);
  client.SetUserProperty(BuildNumber, NativeLayerAPI::GetBuildNumberStr());

  Session& session = ProcessState<Session>();
  // The flag has to be set before the calls below. PlayAsPatient returns at once without it, and
  // TrackEvent calls Setup again, which would recurse without end if the flag were still false.
  session.didSetup = true;
  PlayAsPatient(std::nullopt);
  session.userChanges = UserManager::Instance()->OnUserChanged(OnUserChanged);
  // When an event was what started the client, this one is logged first and the triggering event
  // follows.
  TrackEvent(AppStartedEventKey);
}

void AnalyticsManager::UpdateUserRole(std::string_view role) {
  Setup();
  if (DidSetup()) Client().SetUserProperty(RoleUserPropertyKey, role);
}

void AnalyticsManager::OnUserChanged(const UserData* user) {
  // Null leaves the last reported role in place. On a developer phone the developer role is
  // reported, whatever the user's own role is.
  if (user) UpdateUserRole(AppPreferences::IsDeveloperPhone() ? kDeveloperRole : user->Role());
}

void AnalyticsManager::MarkUserAsDev() { UpdateUserRole(kDeveloperRole); }

void AnalyticsManager::PlayAsPatient(const std::optional<std::string>& patientAnalyticsId) {
  // Unlike UpdateUserRole, this does not try to start the client: a call before the start is
  // dropped, and Setup then writes the state for no patient.
  if (!DidSetup()) return;
  // An empty id and no id differ: the first reports true with "", the second false with "".
  Client().SetUserProperty(PlayingAsPatient, patientAnalyticsId.has_value());
  Client().SetUserProperty(PatientAnalyticsId, patientAnalyticsId.value_or(""));
}

void AnalyticsManager::TrackEvent(std::string_view key, Properties properties) {
  Setup();
  if (!DidSetup()) return;
  // Must come before LogEvent, which is handed the properties by move.
  Log::Info("TrackEvent {} {}", key, Describe(properties));
  Client().LogEvent(key, std::move(properties));
}

void AnalyticsManager::TrackEventWithValue(std::string_view key, cloud::Value value) {
  TrackEvent(key, {{"value", std::move(value)}});
}

void AnalyticsManager::TrackScreenOpenEvent(std::string_view screenType) {
  TrackScreenEvent(OpenScreenStartEventKey, screenType);
}

void AnalyticsManager::TrackScreenCloseEvent(std::string_view screenType) {
  TrackScreenEvent(CloseScreenStartEventKey, screenType);
}

void AnalyticsManager::TrackScreenEvent(std::string_view eventKey, std::string_view screenType) {
  // "app.screens.Home" is reported as "Home".
  TrackEvent(eventKey, {{"screenName", Split(screenType, '.').back()}});
}

void AnalyticsManager::TrackAddPatientEvent() { TrackEvent(AddPatient); }

void AnalyticsManager::TrackAppIntroScreenViewed(int panelIndex) {
  // The index goes out as a number, under the same key that TrackScreenEvent uses for screen
  // names.
  TrackEvent(AppIntroPanelViewed, {{"screenName", panelIndex}});
}

void AnalyticsManager::TrackGameParamChanged(std::string_view paramKey, std::string_view newValue) {
  TrackEvent(GameParamChanged, {{"param", paramKey}, {"value", newValue}});
}

void AnalyticsManager::LogUserMigrationEvent(std::string_view appVersion, std::string_view userVersion) {
  TrackEvent(UserMigrationEventKey, {{"appVersion", appVersion}, {"userVersion", userVersion}});
}

void AnalyticsManager::LogVersionUpdateRequired(std::string_view minRequiredVersion, std::string_view userVersion) {
  TrackEvent(VersionUpdateRequiredEventKey, {{"minRequiredVersion", minRequiredVersion}, {"userVersion", userVersion}});
}

void AnalyticsManager::LogVersionUpdateRequiredBypassed() { TrackEvent(VersionUpdateRequiredBypassedEventKey); }
void AnalyticsManager::LogMaintenanceMode() { TrackEvent(MaintenanceModeEventKey); }
void AnalyticsManager::LogMaintenanceModeBypassed() { TrackEvent(MaintenanceModeBypassEventKey); }

}  // namespace orvessa::app
