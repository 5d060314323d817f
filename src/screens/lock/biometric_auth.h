#pragma once

#include <functional>
#include <string>

namespace orvessa::screens {

/// The device's own check of its owner. A component implements it; without one in the scene, there is no such check.
class BiometricPrompt {
 public:
  struct Request {
    std::string title, description;
    bool allowsPasscode = false;
    std::function<void()> onSuccess;  ///< Exactly one of the two is called, later, and with the prompt closed.
    std::function<void(bool wasCancelled, const std::string& message)> onError;
  };

  virtual ~BiometricPrompt() = default;
  virtual bool CanAuthenticate() const = 0;
  virtual bool IsAuthenticating() const = 0;
  virtual void Authenticate(Request request) = 0;
};

namespace BiometricAuth {

enum class Result { Unkown, Unavailable, InProgress, Cancelled, Failure, Success };
using AuthResultHandler = std::function<void(Result result, const std::string& message)>;

/// Calls the handler exactly once; for Unavailable and InProgress, before it returns.
void RequestAuth(AuthResultHandler authResultHandler);

}  // namespace BiometricAuth
}  // namespace orvessa::screens
