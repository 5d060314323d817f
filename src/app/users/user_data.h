#pragma once

#include <boost/describe/class.hpp>
#include <optional>
#include <string>

#include "app/users/user_keys.h"

namespace orvessa::app {

enum class UserType { User, Physician };

enum class UserStatus { Active, Inactive, Deleted };

enum class UserFlag { None = 0 };

inline constexpr const char* kUserRole = "User";
inline constexpr const char* kDeveloperRole = "Developer";

/// The document "UserData/{account id}". The backend creates it and owns the role, type, status and references.
struct UserData {
  std::string id;
  std::string appVersion;  ///< At the last save, like the build number.
  int buildNumber = 0;
  std::string messagingToken;
  std::string refId;
  std::string referrerId;  ///< The `refId` of whoever referred this user.
  int flags = 0;           ///< UserFlag bits.
  DateTime createdAt;
  DateTime lastAppOpen;
  std::string appLanguage = "en";
  std::string accessRole = kUserRole;
  UserType userType = UserType::User;
  UserStatus status = UserStatus::Active;
  std::optional<UserEncryptionKey> EncryptionKey;
  std::optional<UserRecoveryKey> RecoveryKey;

  static constexpr auto kDocumentId = &UserData::id;

  bool WasReferred() const { return !IsBlank(referrerId); }
  bool HasFlag(UserFlag flag) const { return (flags & static_cast<int>(flag)) != 0; }
  void SetFlag(UserFlag flag) { flags |= static_cast<int>(flag); }
  void ClearFlag(UserFlag flag) { flags &= ~static_cast<int>(flag); }

  /// `accessRole`, or the plain user's role when there is none.
  std::string Role() const { return accessRole.empty() ? kUserRole : accessRole; }
  bool IsDeveloper() const { return accessRole == kDeveloperRole; }
  bool IsPhysician() const { return userType == UserType::Physician; }
  bool IsPatient() const { return !IsPhysician(); }
  bool IsActive() const { return status == UserStatus::Active; }
  bool IsInactive() const { return status == UserStatus::Inactive; }
};
BOOST_DESCRIBE_STRUCT(UserData, (),
                      (appVersion, buildNumber, messagingToken, refId, referrerId, flags, createdAt, lastAppOpen,
                       appLanguage, accessRole, userType, status, EncryptionKey, RecoveryKey))

}  // namespace orvessa::app
