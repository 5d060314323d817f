#pragma once

#include <vector>

#include "platform/animation/rig.h"

namespace orvessa::player {

/// The local axis of a bone that is to point along a direction.
enum class LookAxis { Forward, Up, Right, Back, Down, Left };

/// The rotation that points `axis` along `direction`. A bone that hangs down keeps its front toward `figureForward`.
Quaternion BoneRotation(Vector3 direction, LookAxis axis, Vector3 figureForward);

/// Turns bones toward points, by the weight of a rig.
struct LateUpdateRotator {
  struct Target {
    Ref<SceneObject> transform, lookAt;
    LookAxis lookAxis = LookAxis::Forward;
  };

  Ref<Rig> rig;
  bool isEnabled = false;
  std::vector<Target> targets;
  Ref<SceneObject> topParent;

  void LateUpdate() const;
};

/// Poses the avatar's arms like the real ones, relative to the shoulders.
struct FreeArmsController {
  enum class TargetType { RightArm, RightForeArm, LeftArm, LeftForeArm };
  struct Target {
    TargetType type;
    Ref<SceneObject> transform;
    LookAxis lookAxis = LookAxis::Forward;
  };

  std::vector<Target> targets;  ///< Upper arms before forearms.
  Ref<SceneObject> topParent;
  std::vector<LateUpdateRotator> palms;
  float weight = 0;

  /// To be called after the avatar has been animated.
  void LateUpdate() const;
};

/// The same as a component, which the ground behaviour drives.
class FreeArmsControllerBehaviour : public Component, public FreeArmsController {
 public:
  void ManualUpdate() const { LateUpdate(); }
};

}  // namespace orvessa::player
