#pragma once

#include "platform/scene/component.h"

namespace orvessa::pose {

/// Copies a bone's local rotation onto the bone of the same name in another rig, every late frame.
class MatchLocalRotation : public Component {
 public:
  Ref<SceneObject> rootTarget;   ///< The rig that is driven.
  Ref<SceneObject> rootToMatch;  ///< The rig that is read.
  std::string boneName;
  bool switchHands = false;  ///< Reads the bone of the other side: "Left" and "Right" swap in the name.
  bool flipZAxis = false;    ///< With `clamp`, this and the next mirror the turn about their axis.
  bool flipXAxis = false;
  Ref<SceneObject> target, targetToMatch;  ///< Looked up at creation, unless both are set.
  bool clamp = false;
  Vector3 MinAngles, MaxAngles;  ///< Degrees.
  float UpdateSpeed = 0;         ///< Per second; 0 means no smoothing.

  /// Looks both bones up again, depth first from their roots.
  void FindBones();

 private:
  void OnCreate() override;
  void OnLateFrame() override;
  Quaternion Clamped(Quaternion rotation) const;
};

}  // namespace orvessa::pose
