/*
 * Passes a request to the scene's BiometricPrompt and maps its callbacks to one Result for the
 * caller.
 */
#include "screens/lock/biometric_auth.h"

#include "catalog/localization/localization_manager.h"
#include "platform/scene/scene.h"

namespace orvessa::screens::BiometricAuth {

void RequestAuth(AuthResultHandler handler) {
  const Ref<BiometricPrompt> prompt = Scene::Find<BiometricPrompt>();
  // Asked before CanAuthenticate, so that an open prompt gives InProgress whatever CanAuthenticate
  // would say.
  if (prompt && prompt->IsAuthenticating())
    return handler(Result::InProgress, "biometric authentication request already in progress");
  if (!prompt || !prompt->CanAuthenticate())
    return handler(Result::Unavailable, "biometric authentication is not available");
  // Both callbacks hold their own copy of the handler, as they run after this function has
  // returned.
  prompt->Authenticate({.title = catalog::LocalizationManager::GetLocalizedStringForKey("biometric_auth_title"),
                        .description = catalog::LocalizationManager::GetLocalizedStringForKey("biometric_auth_desc"),
                        .allowsPasscode = true,
                        .onSuccess = [handler] { handler(Result::Success, ""); },
                        .onError =
                            [handler](bool wasCancelled, const std::string& message) {
                              // A dismissed prompt gives Cancelled and an error of another kind
                              // Failure, with the prompt's message passed on in both cases.
                              handler(wasCancelled ? Result::Cancelled : Result::Failure, message);
                            }});
}

}  // namespace orvessa::screens::BiometricAuth
