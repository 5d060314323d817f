#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/singleton.h"
#include "app/users/user_data.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/storage.h"

namespace orvessa::app {

struct UserAuditLog;

/// The signed-in account and its user document. A loaded document is what being logged in means to the whole app, and
/// the user-changed notification is the signal on which other managers load their data.
class UserManager : public SingletonAppManager<UserManager> {
 public:
  /// The second start-up step: makes the manager and loads the signed-in account's document, unless that is loaded.
  /// Any failure shows the no-connection dialog and becomes a NoInternetConnectionException.
  static Task<Ref<UserManager>> Setup();
  /// Loads the document and listens to it, whether or not it exists yet.
  Task<> LoadUserAfterCreation();

  /// Null before the load, without a document and after logout. Each new copy is a new object.
  const std::shared_ptr<UserData>& CurrentUser() const { return currentUser_; }
  bool IsLoggedIn() const { return currentUser_ != nullptr; }
  bool RequiresUserCreation() const { return !userDocRef_; }
  /// Logged in, with a verified e-mail address.
  bool IsSingUpCompleted() const;
  bool IsAnonymous() const;
  /// None for an anonymous account.
  std::optional<std::string> AuthEmail() const;
  static bool IsDeveloper();
  /// Whether the loaded user is a therapist.
  static bool IsPhysician();
  /// The user's folder in file storage.
  const std::optional<cloud::StorageReference>& UserStorageRef() const { return userStorageRef_; }

  /// Hears of every new copy of the user, at once if one is loaded, and gets null at logout. A listener that throws
  /// keeps the later ones from hearing.
  Subscription OnUserChanged(std::function<void(const UserData*)> action);

  /// A guest session marks plays as nobody's own. It is not stored.
  bool IsPlayingAsGuest() const { return isPlayingAsGuest_; }
  void PlayAsGuest(bool playAsGuest);
  /// Hears the flag at once, and after each change.
  Subscription OnPlayingAsGuestChanged(std::function<void(bool)> action);

  static cloud::CollectionReference UserDataCollection();
  static cloud::CollectionReference RequestUserDeletionCollection();
  /// Both lie below the user's document; none while nobody is signed in.
  static std::optional<cloud::CollectionReference> UserDataSubCollection(std::string_view subPath);
  static std::optional<cloud::DocumentReference> UserDataSubDocument(std::string_view subPath);

  /// Writes the fields that the app sets: version, build number, language and messaging token. Once the write has
  /// ended, either way, it tells the listeners if asked to and calls `onSave`.
  Task<> SaveUser(std::function<void()> onSave = nullptr, bool propagateUserChanged = false);
  /// Replaces the named fields. Ends when the backend has them, and fails when it refuses or no user is loaded.
  Task<> UpdateUserProperties(cloud::Map properties);
  /// Kept for the next save while no user is loaded.
  void SetMessagingToken(std::string token);
  /// A failed write is only logged.
  void WriteAuditLog(const UserAuditLog& log);
  Task<> WriteAuditLogAsync(UserAuditLog log);

  /// The callback learns whether the account signed in and its load ended well, which it does without a document too.
  Task<> SignInWithEmailAndPassword(std::string email, std::string password, std::function<void(bool)> callback);
  /// Gives the anonymous account a password. This and the next five fail with the backend's cloud::Error.
  Task<> ConvertUserWithEmailAndPassword(std::string email, std::string password);
  Task<> UpdateMail(std::string email);
  Task<> SendPasswordResetEmail(std::string email);
  Task<> SendEmailVerification();
  /// Fetches the account again, to learn that its address was verified.
  Task<> ReloadUserData();
  /// Asks the backend to delete the account.
  Task<> DeleteUser();
  /// Await it before restarting the app, or the launcher's sign-in races it.
  Task<> Logout();

 private:
  void DoOnAwake() override;
  void OnApplicationPause(bool paused) override;

  /// A session that the backend has ended is followed by a new anonymous account, which carries the app until the
  /// user logs in again.
  Task<> LoadUser(bool mayStartOver = true);
  void Adopt(const cloud::DocumentSnapshot& snapshot);
  void ListenToUserUpdates();
  void OnUserSnapshot(const cloud::DocumentSnapshot& snapshot);
  void NotifyUserChanged() const;
  void ForgetUser();
  void SetupStorageRef(const UserData* user);
  void LocaleChangedCallback();

  std::shared_ptr<UserData> currentUser_;
  std::optional<cloud::DocumentReference> userDocRef_;
  std::optional<cloud::StorageReference> userStorageRef_;
  std::optional<std::string> messagingToken_;  ///< Waits for the next save.
  Subscription listener_;
  bool isPlayingAsGuest_ = false;
  Notification<const UserData*> onUserChanged_;
  Notification<bool> onPlayingAsGuestChanged_;
};

}  // namespace orvessa::app
