/*
 * Loads the signed-in account's document, keeps the current copy in memory and tells subscribers
 * when it is replaced. Setup calls LoadUser, which hands an existing document to Adopt; from then
 * on the snapshot listener brings newer copies through OnUserSnapshot. currentUser_ and
 * userDocRef_ are set together and cleared together, so either one tells whether a user is loaded.
 * The account can change during a wait, so LoadUser and SaveUser compare again afterwards.
 */
#include "app/users/user_manager.h"

#include "app/analytics/analytics_manager.h"
#include "app/cloud/firebase_manager.h"
#include "app/cloud/firestore_utils.h"
#include "app/device/device_api.h"
#include "app/ports.h"
#include "app/preferences/app_preferences.h"
#include "app/users/user_audit_log.h"
#include "app/users/user_migration.h"
#include "catalog/localization/localization_manager.h"
#include "platform/cloud/crash_reporter.h"
#include "util/debug_utils.h"

namespace orvessa::app {
namespace {

/// Answers whether the user was last saved by another version of the app.
bool MigrateIfOutdated(const UserData& user) {
  if (user.appVersion == DeviceApi::GetBuildVersion()) return false;
  AnalyticsManager::LogUserMigrationEvent(DeviceApi::GetBuildVersion(), user.appVersion);
  // The stored text is reduced to a plain version first: "V1.15.2 (245)" becomes 1.15.2, which is
  // below 1.16, so the welcome screens are asked for again.
  RunMigrations(DeviceApi::GetVersion(), CleanUserVersion(user.appVersion));
  return true;
}

// A failed write is logged and passed on to whoever awaits. The id is taken by value, since
// userDocRef_ may change during the wait.
Task<> LogOutcome(Task<> write, std::string documentId) {
  co_await FirestoreUtils::LogFailure(std::move(write), "Could not save user ^^");
  Log::Info("Updated user at ref {}", documentId);
}

}  // namespace

Task<Ref<UserManager>> UserManager::Setup() {
  Ref<UserManager> manager = Instance();
  if (!manager) manager = Scene::Create("UserManager").Add<UserManager>();
  // After a logout or a lost session the manager is still there, but the launcher has signed a new account in.
  if (!manager->IsLoggedIn() || manager->currentUser_->id != FirebaseManager::UserId()) {
    co_await manager->LoadUser();
    // Only an existing document is listened to here; an account without one gets its listener from
    // LoadUserAfterCreation.
    if (!manager->RequiresUserCreation()) manager->ListenToUserUpdates();
  }
  co_return manager;
}

void UserManager::DoOnAwake() {
  Keep(OnUserChanged([this](const UserData* user) { SetupStorageRef(user); }));
  Keep(catalog::LocalizationManager::RegisterForLocaleChangeEvents(
      [this](catalog::Language) { LocaleChangedCallback(); }));
}

Task<> UserManager::LoadUserAfterCreation() {
  co_await LoadUser();
  ListenToUserUpdates();
}

Task<> UserManager::LoadUser(bool mayStartOver) {
  const std::string userId = FirebaseManager::UserId();
  Log::Info("UserManager: Loading UserId:{}", userId);
  const bool isAnotherAccount = currentUser_ && currentUser_->id != userId;
  // Snapshots of the former account must stop now, or one arriving during the read could replace
  // currentUser_.
  if (isAnotherAccount) listener_.Cancel();

  const Task<cloud::DocumentSnapshot> read = UserDataCollection().Document(userId).Get();
  co_await WhenSettled(read);
  const std::exception_ptr readError = read.Error();
  // The account changed during the read, so this answer is out of date and must not touch the
  // state.
  if (FirebaseManager::UserId() != userId) co_return;
  // The former user goes only once no document can replace it; otherwise listeners step from the
  // old copy straight to the new one.
  if (isAnotherAccount && (readError || !read.Result().Exists())) ForgetUser();

  const bool sessionEnded =
      ReadErrorAs<cloud::Error>(readError, &cloud::Error::Code) == cloud::ErrorCode::Unauthenticated &&
      !FirebaseManager::App().Auth().CurrentUser();
  if (sessionEnded && mayStartOver) {
    // That is no lack of connection: the first screen tells the user, and offers the login.
    Log::Warn("UserManager: The backend has ended the session of {}", userId);
    // The second attempt passes false, so a session refused again ends in the error branch below
    // instead of looping.
    co_await FirebaseManager::TryToAuthenticate();
    co_return co_await LoadUser(false);
  }
  // FailForLackOfConnection leaves by exception, and the code below relies on that: a failed read
  // has no result.
  if (readError) {
    Log::Warn("UserManager: Could not load user. Task was faulted (True), cancelled (False).");
    Log::Exception("UserManager", readError);
    FailForLackOfConnection();
  }
  if (!read.Result().Exists()) {
    Log::Info("User not found, starting without.");
    co_return;
  }

  try {
    Adopt(read.Result());
  } catch (const std::exception& error) {
    // Adopt converts before it stores anything, so after a conversion error the former account's
    // user is still loaded. An error from a listener comes later, with the new user in place.
    if (dynamic_cast<const cloud::ConversionError*>(&error)) {
      cloud::CrashReporter::Log(fmt::format("Could not load user ({}): {}.", userId, error.what()));
      if (isAnotherAccount) ForgetUser();
    }
    cloud::CrashReporter::LogException(error);
    Log::Exception("UserManager");
    Log::Warn("UserManager: Could not load user.");
    FailForLackOfConnection();
  }
}

// The order matters: the conversion may throw, so it precedes every change; the version is
// compared before SaveUser overwrites it; and the reference is set before listeners run. The final
// save is not awaited.
void UserManager::Adopt(const cloud::DocumentSnapshot& snapshot) {
  const auto user = std::make_shared<UserData>(snapshot.ConvertTo<UserData>());
  currentUser_ = user;
  userDocRef_ = snapshot.Reference();
  if (user->IsDeveloper()) AppPreferences::SetDeveloperPhone(true);
  const bool migrated = MigrateIfOutdated(*user);
  NotifyUserChanged();
  SaveUser(nullptr, migrated || (messagingToken_ && *messagingToken_ != user->messagingToken));
}

void UserManager::ListenToUserUpdates() {
  if (FirebaseManager::UserId().empty()) return;
  // The backend's confirmation of this device's own write changes only the metadata, and must still be heard.
  listener_ =
      UserDataCollection()
          .Document(FirebaseManager::UserId())
          .Listen(
              [this, lastFields = std::optional<cloud::Map>()](const cloud::DocumentSnapshot& snapshot) mutable {
                // Cached snapshots do not set lastFields, so the backend's copy still passes when
                // its fields equal the cached ones. After that, a change of metadata alone is
                // dropped.
                if (!snapshot.Exists() || snapshot.IsFromCache() || lastFields == snapshot.Fields()) return;
                lastFields = snapshot.Fields();
                OnUserSnapshot(snapshot);
              },
              cloud::MetadataChanges::Include);
}

void UserManager::OnUserSnapshot(const cloud::DocumentSnapshot& snapshot) {
  try {
    currentUser_ = std::make_shared<UserData>(snapshot.ConvertTo<UserData>());
  } catch (const cloud::ConversionError& error) {
    util::DebugUtils::LogCrashlytics(fmt::format("Converting user {} failed with: {}", snapshot.Id(), error.what()),
                                     std::current_exception());
    Log::Exception("UserManager");
    return;
  }
  userDocRef_ = snapshot.Reference();

  // By now the new copy is stored; only the notification is withheld, so CurrentUser may be ahead
  // of what listeners last heard.
  if (const auto patients = Scene::Find<PlayedPatientSource>(); patients && patients->IsPlayingAsPatient()) {
    Log::Warn("ListenToUserUpdates: skipping user updates, playing as patient is active!");
    return;
  }
  Guarded("Exception while calling user change listeners", [this] { NotifyUserChanged(); });
}

void UserManager::NotifyUserChanged() const {
  // Held here because a listener may replace the user.
  const std::shared_ptr<UserData> user = currentUser_;
  onUserChanged_.NotifyOrThrow(user.get());
}

// Clears the state before notifying, so a listener that asks the manager already finds nobody
// logged in.
void UserManager::ForgetUser() {
  listener_.Cancel();
  currentUser_.reset();
  userDocRef_.reset();
  Guarded("Exception while calling user change listeners", [this] { NotifyUserChanged(); });
}

Task<> UserManager::Logout() {
  // The subscription ends before the local data is cleared, so no snapshot brings the user back
  // meanwhile.
  listener_.Cancel();
  try {
    co_await FirebaseManager::ClearData();
  } catch (...) {
    Log::Exception("UserManager");
    Log::Warn("UserManager: Could not clear firestore cache.");
    co_return;
  }
  ForgetUser();
}

Subscription UserManager::OnUserChanged(std::function<void(const UserData*)> action) {
  Subscription subscription = onUserChanged_.Add(action);
  // Holding the copy keeps it alive if the action replaces the user. With no user loaded, the
  // action is not called now.
  if (const std::shared_ptr<UserData> user = currentUser_) {
    Guarded("Exception while calling user change listener", [&] { action(user.get()); });
  }
  return subscription;
}

void UserManager::PlayAsGuest(bool playAsGuest) {
  // The new value is stored before listeners run, so they can read it back. Setting true twice
  // from false notifies once.
  if (std::exchange(isPlayingAsGuest_, playAsGuest) != playAsGuest) onPlayingAsGuestChanged_.Notify(playAsGuest);
}

Subscription UserManager::OnPlayingAsGuestChanged(std::function<void(bool)> action) {
  Subscription subscription = onPlayingAsGuestChanged_.Add(action);
  action(isPlayingAsGuest_);
  return subscription;
}

bool UserManager::IsDeveloper() {
  return HasInstance() && Instance()->currentUser_ && Instance()->currentUser_->IsDeveloper();
}

bool UserManager::IsPhysician() {
  return HasInstance() && Instance()->currentUser_ && Instance()->currentUser_->IsPhysician();
}

cloud::CollectionReference UserManager::UserDataCollection() {
  return FirebaseManager::Firestore().Collection("UserData");
}

std::optional<cloud::CollectionReference> UserManager::UserDataSubCollection(std::string_view subPath) {
  if (FirebaseManager::UserId().empty()) return std::nullopt;
  return UserDataCollection().Document(FirebaseManager::UserId()).Collection(subPath);
}

// Account "abc" with "AuditLogs/42" gives "UserData/abc/AuditLogs/42". A Firestore document path
// has an even number of segments, so `subPath` must pair a collection with a document.
std::optional<cloud::DocumentReference> UserManager::UserDataSubDocument(std::string_view subPath) {
  if (FirebaseManager::UserId().empty()) return std::nullopt;
  return UserDataCollection().Document(fmt::format("{}/{}", FirebaseManager::UserId(), subPath));
}

Task<> UserManager::SaveUser(std::function<void()> onSave, bool propagateUserChanged) {
  Log::Info("Saving User");
  const std::optional<std::string> token = std::exchange(messagingToken_, std::nullopt);
  if (!userDocRef_) {
    Log::Error("No user document loaded. Cannot save the user");
    co_return;
  }
  // Copied because userDocRef_ may be cleared or belong to another account by the time the write
  // ends.
  const cloud::DocumentReference document = *userDocRef_;
  if (token) currentUser_->messagingToken = *token;
  currentUser_->appVersion = DeviceApi::GetBuildVersion();
  currentUser_->buildNumber = DeviceApi::GetBuildNumber();

  // This copy may be stale, so the role, the status and the keys are left alone.
  Task<> write;
  try {
    write = document.Merge({{"appVersion", currentUser_->appVersion},
                            {"buildNumber", currentUser_->buildNumber},
                            {"messagingToken", currentUser_->messagingToken},
                            {"appLanguage", currentUser_->appLanguage}});
  } catch (...) {
    Log::Exception("Could not save user");
    throw;
  }
  const Task<> logged = LogOutcome(write, document.Id());
  co_await WhenSettled(logged);
  // The error is dropped here: LogOutcome has logged it, and a failed save still goes on to the
  // listeners and `onSave`.
  logged.Error();
  // After a logout or a change of account the listeners are not told of this save, though `onSave`
  // still runs.
  if (propagateUserChanged && userDocRef_ == document) NotifyUserChanged();
  if (onSave) onSave();
}

Task<> UserManager::UpdateUserProperties(cloud::Map properties) {
  if (!userDocRef_) throw MissingReferenceError("No user document loaded. Cannot save the user");
  co_await LogOutcome(userDocRef_->Update(std::move(properties)), userDocRef_->Id());
}

void UserManager::SetMessagingToken(std::string token) {
  messagingToken_ = std::move(token);
  // SaveUser takes the token from messagingToken_; with no user loaded it waits there for the save
  // in Adopt.
  if (currentUser_) SaveUser(nullptr, true);
}

void UserManager::WriteAuditLog(const UserAuditLog& log) { WriteAuditLogAsync(log); }

// Takes the record by value, because the caller's may be gone before the write ends. Its failures
// are caught inside, so WriteAuditLog can drop the task.
Task<> UserManager::WriteAuditLogAsync(UserAuditLog log) {
  try {
    const auto collection = UserAuditLog::Collection();
    if (!collection) throw MissingReferenceError("Nobody is signed in");
    co_await collection->Document().Set(log);
  } catch (...) {
    Log::Exception("Audit Log could not be written.");
  }
}

void UserManager::SetupStorageRef(const UserData* user) {
  if (!user) {
    userStorageRef_.reset();
    return;
  }
  Guarded("UserManager: Could not find the user's storage folder",
          [&] { userStorageRef_ = FirebaseManager::App().Storage().Root().Child("user_data").Child(user->id); });
}

void UserManager::LocaleChangedCallback() {
  if (!currentUser_) return;
  currentUser_->appLanguage = catalog::LocalizationManager::GetApplicationLanguageCode();
  SaveUser();
}

void UserManager::OnApplicationPause(bool paused) {
  // Only a return to the foreground is recorded, and only with a document loaded.
  if (paused || !userDocRef_) return;
  FirestoreUtils::WarnOnFailure(userDocRef_->Update("lastAppOpen", Time::UtcNow()),
                                "UserManager: lastAppOpen not saved");
}

}  // namespace orvessa::app
