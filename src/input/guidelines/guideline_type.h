#pragma once

namespace orvessa::input {

/// Which instruction card. The numbers are stored, so new values go at the end.
enum class GuidelineType {
  None,
  Interact,
  Climb,
  MoveForward,
  HoverIncorrectStanceFeedback,
  MoveBackward,
  RightLeftRotation,
  HoverStopMoving,
  Guidance,
  Gliding,
  GlidingFlap,
  GlidingLanding,
  GlidingTurn,
  GlidingDrop,
  GlidingFeedbackExcessiveBending,
  GlidingFeedbackKeepArmsStretched,
  ShakeIt,
  RightLeftRotationWhenStanding,
  WaveRightHand,
  MidlineCrossing,
  ClimbRight,
  MoveForwardSingleLeg,
  HoverbikeDrive,
  HoverbikeTurn,
  RightLeftRotationTorsoOnly,
  PinchIndex,
  PinchMiddle,
  PressIndex,
  PressMiddle,
  PressRing,
  PressThumb,
  GraphMotorPinchAndConnect,
  LowFPS,
  GraphMotorFingerAndConnect,
  Point,
  LevelGoal,  ///< What the level asks; the level gives the texts and the picture.
  GraphMotorWristAndConnect,
  GraphMotorFollowTheLine,
  GraphMotorKeepArmStill,
  SpaceshipLaunch,
  SpaceshipUpperBodyRotation,
};

}  // namespace orvessa::input
