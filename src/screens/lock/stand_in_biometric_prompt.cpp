/*
 * Holds one request while its panel is open and answers it with the button that is tapped.
 */
#include "screens/lock/stand_in_biometric_prompt.h"

namespace orvessa::screens {

void StandInBiometricPrompt::OnCreate() {
  Keep(sensorBtn->onClick.Add([this] { TakeRequest().onSuccess(); }));
  Keep(cancelBtn->onClick.Add([this] { TakeRequest().onError(true, "cancelled by the user"); }));
}

void StandInBiometricPrompt::Authenticate(Request request) {
  title->SetText(request.title);
  description->SetText(request.description);
  request_ = std::move(request);
  panel->SetActive(true);
}

BiometricPrompt::Request StandInBiometricPrompt::TakeRequest() {
  panel->SetActive(false);
  // The request is cleared before the caller runs its callback, so a callback that asks again
  // finds no request open.
  return std::exchange(request_, std::nullopt).value();
}

}  // namespace orvessa::screens
