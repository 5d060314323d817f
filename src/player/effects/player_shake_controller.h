#pragma once

#include <vector>

#include "platform/scene/ref.h"

namespace orvessa {
class ParticleSystem;
}

namespace orvessa::player {

/// Times the player's shaking and drives its particles. Shaking ends only by `StopShake`.
struct PlayerShakeController {
  struct Effect {
    Ref<ParticleSystem> system;
    float rateOverTime = 0;
    float speed = 0;
  };

  bool isShaking = false;
  float shakeTime = 0;  ///< Seconds of shaking that make a full shake.
  std::vector<Effect> shakeEffects;
  float elapsedShakeTime = 0;
  float timeNotShaking = 0;

  void StartShake(float time);
  /// One frame in which the player does shake.
  void Shake(float deltaTime);
  /// Fades the particles from a second after the last such frame.
  void Update(float deltaTime);
  void StopShake();

  bool DidFinish() const { return elapsedShakeTime >= shakeTime; }
  bool IsShaking() const { return isShaking; }
  /// 0..1.
  float GetShakeFillValue() const;
};

}  // namespace orvessa::player
