#pragma once

#include <optional>

#include "platform/cloud/account.h"
#include "platform/cloud/connection_handle.h"
#include "platform/cloud/error.h"
#include "platform/core/task.h"

namespace orvessa::cloud {

/// Who is signed in on this device. Every task needs a connection and fails with an `Error`.
class Auth {
 public:
  explicit Auth(ConnectionHandle connection) : connection_(std::move(connection)) {}

  /// The remembered account, known offline and across restarts; current once a task below has completed.
  std::optional<Account> CurrentUser() const;
  /// The account whose session the backend ended (after a password reset, say) until it signs in on this device again,
  /// which sends the writes that still wait for it. Known across restarts.
  std::optional<Account> EndedSession() const;
  /// Once the user has been told, for an account that cannot sign in again.
  void ForgetEndedSession() const;

  /// A new account. Its user document exists by the time the task completes.
  Task<Account> SignInAnonymously() const;
  /// Fails with `WrongPassword` or `TooManyRequests`, and then leaves the present account signed in.
  Task<Account> SignInWithEmailAndPassword(std::string email, std::string password) const;
  /// Gives the anonymous account a password; its id stays. Fails with `EmailAlreadyInUse`, `InvalidEmail` or
  /// `WeakPassword`.
  Task<Account> LinkWithEmailAndPassword(std::string email, std::string password) const;
  /// A new address counts as unverified; the old one is told, and the account's other devices are signed out. An
  /// account with a password must give it. Fails with `EmailAlreadyInUse`, `InvalidEmail`, `WrongPassword` or
  /// `TooManyRequests`.
  Task<> UpdateEmail(std::string email, std::string password = {}) const;
  /// Fails with `TooManyRequests`.
  Task<> SendEmailVerification() const;
  /// Succeeds for an unknown address too.
  Task<> SendPasswordResetEmail(std::string email) const;
  /// Fetches the account again, to learn that its address was verified.
  Task<> Reload() const;
  /// Takes effect at once, also offline. Writes that still wait are kept until their account signs in again.
  void SignOut() const;

 private:
  ConnectionHandle connection_;
};

}  // namespace orvessa::cloud
