#pragma once

#include <map>

#include "pose/behaviours/world_pose_behaviour.h"

namespace orvessa {
class Camera;
class Rigidbody;
}  // namespace orvessa

namespace orvessa::pose {

/// Places one object for each landmark in front of a camera, and eases that camera to eye height over the origin.
class UpdateJoint3D : public WorldPoseBehaviour {
 public:
  struct JointUpdateElement {
    LandmarkDefinition Joint = LandmarkDefinition::None;
    Ref<SceneObject> Target;
  };

  Ref<orvessa::Camera> Camera;
  Vector3 CameraDistanceFromHands{0, -0.5f, 1};  ///< x has no effect.
  float MaxCameraDistance = 4;                   ///< The depth from which the joints' depths are subtracted.
  std::vector<JointUpdateElement> JointsElements;
  float LockedBodyYPosition = 1.8f;  ///< Added to every joint's height.
  float CameraUpdateSpeed = 3;       ///< Per second.
  float ObjectsUpdateSpeed = 0;      ///< Above 0, a joint that the previous pose lacked stays where it is.
  bool UseHolisticPose = false;

 private:
  void DoOnAwake() override;
  bool RequestsHolisticPose() const override { return UseHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnFrame() override;
  void PlaceJoints();

  std::map<LandmarkDefinition, Ref<SceneObject>> joints_;
  LandmarksContainer::Ptr oldPose_, newPose_;
};

/// Keeps its object at another's position in the world.
class LinkObjectsWorldLocation : public Component {
 public:
  Ref<SceneObject> Target;

 private:
  void OnFrame() override { Object().SetPosition(Target->Position()); }
};

/// Moves its object, or its rigid body, by the steps of the player's hips, along the main camera's level axes.
class TavrinCameraSpacePositioningBehaviour : public WorldPoseBehaviour {
 public:
  Vector3 TrackingVector = Vector3::One();  ///< Scales the steps, axis by axis.
  float minStepThreshold = 0.03f;           ///< Metres; smaller moves add up until they reach it.
  float upThreshold = 0.02f;                ///< After a step that rises more than this, the body does not fall.

 private:
  bool RequestsHolisticPose() const override { return false; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  Ref<Rigidbody> body_;
  Ref<Camera> camera_;
  std::optional<Vector3> oldPosition_;
  Vector3 step_;  ///< What is left to walk of the latest step.
  Vector3 stepDirection_;
};

}  // namespace orvessa::pose
