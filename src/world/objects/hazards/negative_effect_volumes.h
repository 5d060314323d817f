#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "player/core/player_controller.h"

namespace orvessa::world {

/// A trigger volume that does something to the players who enter it.
class NegativeEffectVolume : public Component {
 protected:
  virtual void ApplyNegativeEffectOnObject(SceneObject& object) = 0;
  virtual void RemoveNegativeEffectOnObject(SceneObject& object) = 0;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Hurts the player and throws it up by `upPower` x `effectTime` / 3, unless that was its last health.
class LavaVolumeEffect : public NegativeEffectVolume {
 public:
  bool isEnabled = true;
  float hitDamage = 1.0f / 3;
  float effectTime = 3;  ///< Seconds.
  float upPower = 12;    ///< Metres a second, at first.
  Template hitEffect, drownEffect;

 private:
  void ApplyNegativeEffectOnObject(SceneObject& object) override;
  void RemoveNegativeEffectOnObject(SceneObject&) override {}
  void OnFrame() override;
  void Push(player::IPlayerController& victim) const;

  std::vector<Ref<player::IPlayerController>> affectedPlayers_;
};

/// Sinks the player, who cannot move forward for a while after getting out.
class WaterVolumeEffect : public NegativeEffectVolume {
 public:
  Template hitWaterEffect;
  float hitDamage = 0;
  float pullPower = 2;     ///< Metres a second.
  float targetDepth = -3;  ///< In the volume's space.
  bool isEnabled = false;

 private:
  struct InWaterTarget {
    Ref<SceneObject> transform;
    Vector3 enterPosition;
  };

  void ApplyNegativeEffectOnObject(SceneObject& object) override;
  void RemoveNegativeEffectOnObject(SceneObject& object) override;
  void OnFrame() override;

  std::vector<InWaterTarget> inWaterObjects_;
};

/// Marks the player as having failed the level.
/// Lifts whoever has been in its water for `delay` seconds back onto the nearest landing behind them, along x: the
/// way out of the water of a course seen from the side.
class CarryOutOfWater : public Component {
 public:
  float delay = 1.5f;
  std::vector<Ref<SceneObject>> landings;  ///< Where the swimmer is put down, 0.3 m above.

 private:
  struct Swimmer {
    Ref<SceneObject> body;
    float time = 0;
  };

  void OnTriggerEnter(Collider& other) override;
  void OnFrame() override;

  std::vector<Swimmer> swimmers_;
};

class RestartLevelVolumeEffect : public NegativeEffectVolume {
 public:
  bool isEnabled = true;

 private:
  void ApplyNegativeEffectOnObject(SceneObject& object) override;
  void RemoveNegativeEffectOnObject(SceneObject&) override {}
};

}  // namespace orvessa::world
