#pragma once

#include <span>

#include "pose/landmarks/landmark_definition.h"

namespace orvessa::pose {

enum class BodyPart {
  None = 0,
  LeftHand,
  RightHand,
  LeftArm,
  RightArm,
  LeftFoot,
  RightFoot,
  LeftLeg,
  RightLeg,
  CenteredMarker = 500,  ///< No part: the values after it have no side.
  Head,
  Torso,
  UpperBody,
  LowerBody,
  FullBody,  ///< Without head, fingers and toes.
  Hands,
  Feet,
  All,
};

/// The part's landmarks, without repeats, in a fixed order (a hand: wrist, then thumb to little finger, base to tip).
std::span<const LandmarkDefinition> LandmarksOf(BodyPart part);

}  // namespace orvessa::pose
