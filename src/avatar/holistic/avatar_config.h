#pragma once

#include "platform/math/vector.h"
#include "util/geometry/axis.h"

/// The settings of the holistic avatar, which its kinematics, mappers and processors read.
namespace orvessa::avatar {

using util::Axis;

/// Which local axis of a rig bone points to the next bone, and which is its forward axis.
struct BoneStructure {
  enum class Limb { Body, LeftArm, RightArm, LeftLeg, RightLeg };

  Axis nextBoneAxis = Axis::Y;
  Axis forwardAxis = Axis::Z;
  bool overrideIndividually = false;
  Axis leftArmNextBoneAxis = Axis::Y, leftArmForwardAxis = Axis::Z;
  Axis rightArmNextBoneAxis = Axis::Y, rightArmForwardAxis = Axis::Z;
  Axis leftLegNextBoneAxis = Axis::Y, leftLegForwardAxis = Axis::Z;
  Axis rightLegNextBoneAxis = Axis::Y, rightLegForwardAxis = Axis::Z;
};

struct TrackingConfig {
  bool headTracking = true;
  bool handTracking = true;
  bool fingerTracking = true;
  bool footTracking = true;
};

struct SmoothingConfig {
  int smoothingWindow = 3;  ///< Observations averaged; smoothing only above 1.
  int handInertia = 5;      ///< Poses over which a reappearing hand eases back.
  float speedTowardsCanonicalPosition = 1;
};

struct FilterConfig {
  float minScoreThreshold = 0.05f;  ///< Poses below it are ignored; also the smoothing's least landmark score.
  bool filterViaPosePresence = false;
};

struct OffsetConfig {
  Vector3 positionOffset;
  Vector3 rotationOffset;  ///< Euler angles, degrees.
};

struct DebugSettings {
  bool enable = false;  ///< Poses are filtered and pre-processed, but neither smoothed nor applied.
};

/// Degrees per second of a hand easing toward its target, at speed 1.
inline constexpr float kSpeedDegreePerSecond = 180;

}  // namespace orvessa::avatar
