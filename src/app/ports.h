#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/notification.h"

/// What the app's services need of components in higher layers. Such a component derives from one of these, and the
/// services find it in the scene by that interface: nothing is registered, and each may be missing.
/// See also dialogs/dialog_view.h and navigation/level_ports.h.
namespace orvessa::app {

/// The screens that bar the way into the app. The screen stack implements it; only an active one is asked.
class GateScreens {
 public:
  virtual ~GateScreens() = default;
  /// Both open with their animation.
  virtual void ShowMaintenanceGate() = 0;
  virtual void ShowVersionUpgradeGate() = 0;
};

/// The game's sound channels. The game audio manager implements it. Volumes are 0..1.
class GameAudioControl {
 public:
  virtual ~GameAudioControl() = default;
  virtual void SetMusicVolume(float volume, bool keepAtLevelIfEnabled) = 0;
  virtual void SetSFXVolume(float volume, bool keepAtLevelIfEnabled) = 0;
  virtual void SetVoiceOverVolume(float volume, bool keepAtLevelIfEnabled) = 0;
  virtual void ResetMixerVolumes() = 0;
};

/// Whether a therapist plays as one of the patients. The patient manager implements it.
class PlayedPatientSource {
 public:
  virtual ~PlayedPatientSource() = default;
  virtual bool IsPlayingAsPatient() const = 0;
  /// Calls the listener at once, and after each change of the played patient.
  virtual Subscription WatchPlayingAsPatient(std::function<void(bool isPlayingAsPatient)> listener) = 0;
};

/// Whether an engine on another device drives the app over the development link: true once a companion has
/// connected, and from then on. The development link's server manager implements it; without one there is no link.
class DevelopmentLinkStatus {
 public:
  virtual ~DevelopmentLinkStatus() = default;
  virtual bool HasConnectedClient() const = 0;
};

/// Where a level shows its frame rate. The HUD implements it.
class FpsLabelHost {
 public:
  virtual ~FpsLabelHost() = default;
  virtual void AddFPSLabel() = 0;
};

}  // namespace orvessa::app
