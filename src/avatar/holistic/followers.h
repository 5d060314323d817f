#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "util/geometry/axis.h"

namespace orvessa::avatar {

/// A component that its master updates once a frame.
class IFollower {
 public:
  virtual ~IFollower() = default;
  virtual void DoUpdate() = 0;
};

/// How fast followers close their gap: half turns per second for rotations, shares of the gap per second for
/// positions; slower within `dampingThreshold` of the goal (a distance, or a share of a half turn).
struct FollowerSpeed {
  float updateSpeed = 0;
  float dampingThreshold = 0;
  float dampingPower = 0;
};

/// Updates the followers below it, once a frame.
class FollowerMaster : public Component {
 public:
  enum class UpdateType { PerFrame, LateFrame, PhysicsStep };

  UpdateType updateType = UpdateType::PerFrame;
  FollowerSpeed speed{4, 0.15f, 3};
  bool registerFollowersOnStartup = true;
  std::vector<Ref<Component>> followers;

  void RegisterFollowersRecursively();

 private:
  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;
  void UpdateAll(UpdateType now);
};

/// Speeds for the followers on its object and below it.
class FollowerSpeedOverride : public Component {
 public:
  FollowerSpeed speed{2.5f, 0.2f, 3};
};

struct FollowerSpeedOverrideConfig {
  bool overrideSpeed = false;
  FollowerSpeed speed;
};

/// The follower's own speeds, or the nearest override's above it, or its master's; none without either.
std::optional<FollowerSpeed> ChooseSpeed(const Component& follower, const FollowerSpeedOverrideConfig& own);

/// Moves its object toward another's position and rotation, at a limited speed, blended with its rest pose and within
/// limits.
class FollowTransform : public Component, public IFollower {
 public:
  enum class SpaceType { World, Local };
  enum class RotationClampType { None, Euler, SwingTwist, DoF1, DoF2 };
  struct Offsets {
    Vector3 positionOffset, rotationOffset;  ///< The second in Euler degrees.
  };
  struct RotationLimits {
    RotationClampType clampRotation = RotationClampType::None;
    Vector3 rotationMin{-180, -180, -180}, rotationMax{180, 180, 180};
    util::Axis rotationAxis = util::Axis::X, rotationAxisB = util::Axis::Z;
    bool useCustomDirection = false;
    Vector3 customDirection;
  };

  float weight = 1;
  Ref<SceneObject> source;
  SpaceType space = SpaceType::World;
  bool followPosition = false, followRotation = false;
  Offsets offsets;
  RotationLimits rotationLimits;
  FollowerSpeedOverrideConfig speedOverrideConfig;

  bool HasRotationOffset() const { return Dot(offsets.rotationOffset, offsets.rotationOffset) >= 1e-10f; }
  void DoUpdate() override;
  /// The local rotation within the limits, relative to the rest.
  Quaternion Limited(Quaternion localRotation) const;

 private:
  void OnFirstFrame() override;
  Vector3 PositionIn() const;
  Quaternion RotationIn() const;

  std::optional<FollowerSpeed> speed_;
  Vector3 lastPosition_, originalPosition_;
  Quaternion lastRotation_, originalRotation_, originalLocalRotation_;
  Vector3 nextBoneDirection_;
  bool started_ = false;
};

/// Turns its object about its next-bone axis as far as another bone is twisted.
class FollowTwist : public Component, public IFollower {
 public:
  float weight = 1;
  Ref<SceneObject> twistSource, referenceBone, referenceDirection;
  util::Axis nextBoneAxis = util::Axis::Y;
  FollowerSpeedOverrideConfig speedOverrideConfig;

  void DoUpdate() override;

 private:
  void OnCreate() override;

  std::optional<FollowerSpeed> speed_;
  Quaternion lastRotation_;
};

/// Turns `from` toward `to` at `speed` half turns per second for one frame, slower near the goal.
Quaternion LimitRotation(Quaternion from, Quaternion to, const FollowerSpeed& speed, float frameTime);

}  // namespace orvessa::avatar
