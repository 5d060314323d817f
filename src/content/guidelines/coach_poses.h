#pragma once

#include "platform/animation/animator/figure_pose.h"

/// Poses of the coach, in the terms of the body. Angles are degrees; the defaults stand at ease.
namespace orvessa::content::coach {

struct Arm {
  float elevation = 11;  ///< 0 hanging, 90 level, 180 overhead.
  float azimuth = 15;    ///< Which way it is raised: 0 sideways, 90 forward, more across the body.
  float twist = 70;      ///< Which way the elbow bends: 0 as the arm is raised, 90 as the azimuth grows.
  float elbow = 12;
  float palmTurn = 90;  ///< 0 with the palm facing the way the elbow bends, 180 facing away.
  float grip = 0;       ///< 0 an open hand, 1 a fist.
};

struct Stance {
  Arm left, right;
  float lean = 0;      ///< Toward the player's right.
  float step = 0;      ///< The right foot: 1 a step ahead, -1 a step behind.
  float kneeLift = 0;  ///< Of the right leg, in the middle of a step; 0..1.

  operator FigurePose() const;
};

enum class Finger { Index, Middle, Ring, Little, Thumb };

/// These pose the right hand.
FigurePose OpenHand();
/// Bends a finger toward the palm, or lays the thumb across it.
FigurePose Pressing(Finger finger);
/// Brings the tips of the thumb and of a finger together.
FigurePose Pinching(Finger finger);
FigurePose Pointing();

}  // namespace orvessa::content::coach
