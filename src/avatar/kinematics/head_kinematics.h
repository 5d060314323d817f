#pragma once

#include "avatar/rig/skeleton.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::avatar {

class TavrinAvatarController;

/// Adds the head joint from the ears and the nose: it strengthens the head's sideways tilt, and adds a yaw from where
/// the nose lies along the shoulder line.
class HeadKinematics {
 public:
  static constexpr float ReferenceLineLength = 0.25f;
  static constexpr float HeadRotationStrengtheningFactor = 0.4f;
  static constexpr float MinFacePointThreshold = 0.02f;

  void UpdateHead(const pose::LandmarksContainer& pose, Skeleton& skeleton,
                  const TavrinAvatarController& controller) const;
  /// The extra yaw, -36..36 degrees: 0 with the nose over the shoulders' midpoint, positive toward the right shoulder.
  static float ExtraYaw(Vector3 leftShoulder, Vector3 rightShoulder, Vector3 nose);
};

}  // namespace orvessa::avatar
