#pragma once

#include <optional>

#include "player/ground/ground_behaviour_components_holder.h"
#include "player/ground/player_ground_behaviour.h"
#include "util/countdown_controller.h"

/// The ground behaviour's actions. Each `Update` is one frame, and works on the behaviour's fields.
namespace orvessa::player {

/// Moves `value` toward `target` by `rate` times the gap in a second.
inline float Eased(float value, float target, float rate) { return Lerp(value, target, Time::Delta() * rate); }

/// The lean that a turn input stands for, in degrees: 0.5 gives 45 and 1 gives 90.
float ConvertTurnToAngle(float turnValue);

struct GroundBehaviourRotationExecutor {
  static void Update(PlayerGroundBehaviour& ground);
};

struct GroundBehaviourMovementExecutor {
  static void Update(PlayerGroundBehaviour& ground);
};

struct GroundBehaviourClimbExecutor {
  static void Update(PlayerGroundBehaviour& ground);
};

/// Has the avatar open its arms as far as the player does, while it has `ShowHandsExpansionTag`.
class GroundBehaviourHandExpansionExecutor {
 public:
  void Update(PlayerGroundBehaviour& ground);

 private:
  bool isActive_ = false;
  float currentValue_ = 0;
};

/// Plays a trick when the avatar leaves a ramp.
class GroundBehaviourJumpExecutor {
 public:
  void Update(PlayerGroundBehaviour& ground);

 private:
  std::optional<util::CountdownController> jumpController_;
  bool isJumping_ = false;
};

/// Feeds the flight model, and shows what it does with the wings, the animations and the effects.
class GroundBehaviourGlideExecutor {
 public:
  void Update(PlayerGroundBehaviour& ground);

 private:
  void Fly(PlayerGroundBehaviour& ground, bool mayFlap);

  float glidePowerValue_ = 0;
};

struct GroundBehaviourExecutors {
  GroundBehaviourHandExpansionExecutor handExpansion;
  GroundBehaviourJumpExecutor jump;
  GroundBehaviourGlideExecutor glide;
};

}  // namespace orvessa::player
