#pragma once

#include <string>

#include "input/character/climbable.h"

namespace orvessa::player {

class PlayerGroundBehaviour;

/// Reads the body's motion inputs and the keys as the few values that the ground behaviour acts on.
class GroundBehaviourInput {
 public:
  struct InputResult {
    bool isPickingUp = false;
    input::ClimbInputResult climbInputResult;
    float moveForwardValue = 0;    ///< 0 or 1.
    float moveBackwardsValue = 0;  ///< No gesture sets it.
    bool glidePushUp = false;      ///< A flap began in this frame.
    bool isGliding = false;
    float glidePower = 0;  ///< 0..1.
    float turnValue = 0;   ///< -1..1, positive to the right.
    bool isShaking = false;
  };

  InputResult current;  ///< This frame's sample.

  explicit GroundBehaviourInput(PlayerGroundBehaviour& groundBehaviour) : ground_(groundBehaviour) {}

  /// Empty while the player has `DisableInput`.
  InputResult GetResult();
  void UpdateResult() { current = GetResult(); }
  void UpdateDisabled() { current = {}; }

  /// An empty name stands for the usual gesture.
  static bool GetInputIsInteracting(const std::string& motionInputName);

 private:
  input::ClimbInputResult GetInputIsClimbing() const;
  float GetInputMoveForwardValue();
  float GetInputGlidingPower();
  float GetInputTurnValue() const;

  PlayerGroundBehaviour& ground_;
};

}  // namespace orvessa::player
