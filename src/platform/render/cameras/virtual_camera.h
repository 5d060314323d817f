#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/render/cameras/lens.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

namespace orvessa {

/// In whose axes a follow offset is given.
enum class FollowBinding {
  World,
  TargetHeading,   ///< Turns with the target about the vertical only: a chase view.
  TargetRotation,  ///< Fixed to the target: a cockpit.
};

/// A view that a CameraBrain can show. Without targets it is simply its object's pose.
/// Among the enabled ones the highest priority is live; on a tie, the one enabled or raised last.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Lens lens;

  Ref<SceneObject> follow;
  Vector3 followOffset{0, 3, -7};
  FollowBinding binding = FollowBinding::TargetHeading;
  Vector3 damping{0.6f, 0.6f, 0.6f};  ///< Seconds to catch up along each axis of the binding; 0 is rigid.
  float turnDamping = 1;              ///< Seconds to swing round behind a target that has turned.
  /// Scenery of these layers never stands between the followed target, raised by `obstacleHeight`, and the view: the
  /// view comes in along that line, `obstacleRadius` clear of it. None keeps the view where the offset puts it.
  LayerMask obstacleLayers;
  float obstacleRadius = 0.3f, obstacleHeight = 1;

  Ref<SceneObject> lookAt;
  Vector3
      lookOffset;  ///< From the target to the point looked at, in the target's axes (the binding's, if it is followed).
  float aimDamping = 0;  ///< Seconds to catch up with that point.

  /// Jumps to its place at the next frame, as after a teleport of its target.
  void Snap() { settled_ = false; }

 private:
  friend class CameraBrain;

  void OnEnable() override;
  void OnDisable() override;
  /// Moves and aims the object, once a frame.
  void Track(float seconds);
  /// Where the view may stand on its way to `view` from the target.
  Vector3 KeptClear(Vector3 target, Vector3 view) const;
  /// The enabled camera that should be live.
  static Ref<VirtualCamera> Leader();

  Quaternion frame_;
  Vector3 anchor_;
  std::int64_t trackedFrame_ = -1;
  std::int64_t rank_ = 0;
  int rankedPriority_ = 0;
  bool settled_ = false;
};

}  // namespace orvessa
