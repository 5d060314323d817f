#pragma once

#include <optional>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "screens/lock/biometric_auth.h"

namespace orvessa::screens {

/// Plays a phone's prompt on a desktop: a tap on the drawn sensor succeeds. It checks nobody, and its panel says so.
class StandInBiometricPrompt final : public Component, public BiometricPrompt {
 public:
  Ref<SceneObject> panel;  ///< Active while a request is open.
  Ref<Text> title, description;
  Ref<Button> sensorBtn, cancelBtn;
  bool hasSensor = true;

  bool CanAuthenticate() const override { return hasSensor; }
  bool IsAuthenticating() const override { return request_.has_value(); }
  void Authenticate(Request request) override;

 private:
  void OnCreate() override;
  Request TakeRequest();

  std::optional<Request> request_;
};

}  // namespace orvessa::screens
