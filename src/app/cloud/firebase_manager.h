#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/cloud/client.h"

namespace orvessa::app {

/// A start-up step could not reach the backend, and has shown the no-connection dialog.
class NoInternetConnectionException : public std::runtime_error {
 public:
  NoInternetConnectionException() : runtime_error("No internet connection.") {}
};

/// The app's hold on the backend: everything that reads documents, calls functions or stores files starts here.
class FirebaseManager {
 public:
  enum class Status { Uninitialized, InSetup, Setup };

  /// The first start-up step: signs in and makes the clients. Fails with NoInternetConnectionException when nobody
  /// can be signed in.
  static Task<> Setup();
  static Status State();
  static bool IsSetup() { return State() == Status::Setup; }

  /// Throws when the executable has installed no client.
  static cloud::Client& App();
  /// Until Setup has run, every read, write and call of these two fails.
  static const cloud::Documents& Firestore();
  static const cloud::Functions& Functions();

  /// The signed-in account as it is now.
  static std::optional<cloud::Account> User();
  /// Empty while nobody is signed in.
  static const std::string& UserId();

  /// Takes the remembered account, or else makes an anonymous one. Gives true or fails.
  static Task<bool> TryToAuthenticate();
  /// The same with a completion, which stays unset on failure.
  static Task<> RetryAuthentication(TaskSource<bool> completion);
  static void SetUserAfterUserLoggingCompleted(const cloud::Account& user);
  static void SignOut();
  /// Signs out and forgets the cached documents. A cache that cannot be cleared is only logged.
  static Task<> ClearData();
};

/// For a failed first contact with the backend: shows the dialog whose button quits the app, then throws
/// NoInternetConnectionException.
[[noreturn]] void FailForLackOfConnection();

}  // namespace orvessa::app
