#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

namespace orvessa::screens {

/// The home's spaceship: two thrusters with an engine sound, and a gentle hover about the height that it starts at.
class ShipComponent final : public Component {
 public:
  /// How long the engine runs on after the thrusters are told to stop; switching on within it keeps them running.
  static constexpr float kRunOnSeconds = 0.1f;
  static constexpr float kResetSeconds = 0.25f;

  Ref<SceneObject> leftThruster, rightThruster;
  Ref<AudioSource> audioSource;
  AudioClipPtr engineSound;
  float speed = 1;        ///< Of the hover's swing, in radians per second.
  float amount = 0.001f;  ///< The height of the hover's swing, in the ship's parent's units.

  /// True from the moment the thrusters are switched on until they are switched off.
  bool Flying() const { return flying_; }
  void EnableThrusters(bool enabled);
  /// While the hover is off, other motions of the ship's height are left alone.
  void EnableShaking(bool enabled) { shaking_ = enabled; }
  bool IsShaking() const { return shaking_; }
  /// Where the ship stood before its first frame.
  Vector3 InitialPosition() const { return initialPosition_; }
  /// Glides back there.
  void ResetPosition();

 private:
  void OnFirstFrame() override;
  void OnFrame() override;
  void StopEngine();
  void ShowThrusters(bool shown);

  bool flying_ = false;
  bool shaking_ = false;
  Vector3 initialPosition_;
  float hoverCentre_ = 0;
  RoutineHandle switchOff_;
};

}  // namespace orvessa::screens
