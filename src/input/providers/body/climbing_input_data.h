#pragma once

#include "input/motion/motion_input_provider.h"

namespace orvessa::input {

/// How the wrists moved in this frame, in metres: x toward the player's right, y up.
struct ClimbingInputData : MotionInputProvider::InputData {
  Vector3 leftSideDelta;
  Vector3 rightSideDelta;
  /// The climber's own step, against the pull of the hands.
  Vector3 vectorValue;
  /// Both hands moved together at one height.
  bool playerMovesDown = false;
  /// A wrist is high enough to take hold.
  bool playerInStartPosition = false;

  bool LeftArmMovesDown() const { return leftSideDelta.y < 0; }
  bool LeftArmMovesUp() const { return leftSideDelta.y > 0; }
  bool LeftArmMovesInwards() const { return leftSideDelta.x > 0; }
  bool LeftArmMovesOutwards() const { return leftSideDelta.x < 0; }
  bool RightArmMovesDown() const { return rightSideDelta.y < 0; }
  bool RightArmMovesUp() const { return rightSideDelta.y > 0; }
  bool RightArmMovesInwards() const { return rightSideDelta.x < 0; }
  bool RightArmMovesOutwards() const { return rightSideDelta.x > 0; }
  bool PlayerMovesUp() const { return vectorValue.y > 0 && !playerMovesDown; }

  /// Keeps `vectorValue` and `playerInStartPosition`.
  void Clear() {
    leftSideDelta = rightSideDelta = {};
    playerMovesDown = false;
  }
};

}  // namespace orvessa::input
