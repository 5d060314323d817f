#pragma once

#include <array>
#include <vector>

#include "avatar/rig/skeleton.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::avatar {

class TavrinAvatarController;

/// Fills the three joints of each thumb and finger from the hand's landmarks, hung from the skeleton's hand joint.
class FingerKinematics {
 public:
  using Chain = std::array<LandmarkDefinition, 4>;  ///< From the palm to the tip.

  static const std::array<Chain, 10>& Chains();  ///< Right index, middle, ring, little, thumb; then the left ones.

  void Initialize(const TavrinAvatarController& controller);
  void UpdateFingers(const pose::LandmarksContainer& pose, Skeleton& skeleton,
                     const TavrinAvatarController& controller) const;

 private:
  std::array<std::vector<BoneInfo>, 10> jointInfos_;  ///< Aligned with Chains(); a tip's entry is always null.
};

/// Writes the finger joints' local rotations onto thirty transforms, mirrored if asked. Positions are never written.
struct FingerKinematicsMapper {
  bool enableFingerTracking = true;
  /// By the bone that each drives; a missing one is skipped.
  std::map<HumanoidBone, Ref<SceneObject>> targets;

  void UpdateMapping(const TavrinAvatarController& controller, const Skeleton& skeleton);
};

}  // namespace orvessa::avatar
