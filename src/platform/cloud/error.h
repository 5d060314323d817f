#pragma once

#include <stdexcept>
#include <string>

namespace orvessa::cloud {

/// Why a request failed.
enum class ErrorCode {
  Internal = 1,
  Unavailable = 2,  ///< No connection, or the backend cannot work just now; trying again may succeed.
  Unauthenticated = 3,
  PermissionDenied = 4,
  NotFound = 5,
  InvalidArgument = 6,
  FailedPrecondition = 7,
  EmailAlreadyInUse = 8,
  InvalidEmail = 11,
  WrongPassword = 12,  ///< Also for an unknown address, so that nobody can probe for accounts.
  TooManyRequests = 13,
  WeakPassword = 23,
  SessionExpired = 24,  ///< The access token is too old; renew the session and try again.
};

/// The failure of any backend call.
class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode Code() const { return code_; }

 private:
  ErrorCode code_;
};

/// An upload or download that the backend refused or that did not reach it.
class StorageError : public Error {
 public:
  using Error::Error;
};

/// A value that does not have the form its reader expects.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orvessa::cloud
