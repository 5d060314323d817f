#pragma once

#include "platform/scene/component.h"

namespace orvessa {
class Button;
}

namespace orvessa::app {

/// Hides its object during a guest session.
class DisableOnGuestPlay : public Component {
 private:
  void OnCreate() override;
  void OnEnable() override;
};

/// The button that starts a guest session. It shows for an active user who does not play as a patient.
class PlayAsGuestUIController : public Component {
 public:
  Ref<Button> playButton;
  bool ensureIsLast = false;  ///< Keeps the object drawn above its siblings.

  void PlayAsGuest();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void UpdateVisibility(bool isPlayingAsPatient);
};

}  // namespace orvessa::app
