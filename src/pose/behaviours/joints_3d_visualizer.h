#pragma once

#include "platform/core/ordered_map.h"
#include "platform/scene/templates.h"
#include "pose/behaviours/world_pose_behaviour.h"

namespace orvessa {
class Camera;
class LineRenderer;
class Text;
}  // namespace orvessa

namespace orvessa::pose {

/// A line between the objects of two joints.
class JointsConnectorRenderer : public Component {
 public:
  Ref<LineRenderer> line;
  LandmarkPair Pair;

  void SetPair(LandmarkPair pair) { Pair = pair; }
  /// Moves each end that belongs to `joint` to the object's place in the world.
  void UpdateLandmark(LandmarkDefinition joint, const SceneObject& jointObject);

 private:
  void OnCreate() override;
};

/// Draws the player's joints, and lines between them, in front of the main camera.
class Joints3dVisualizer : public WorldPoseBehaviour {
 public:
  struct JointUpdateElement {
    LandmarkDefinition Joint = LandmarkDefinition::None;
    Template Target;
  };

  Vector3 CameraDistanceFromJoints{0, -0.5f, 1};  ///< x has no effect.
  float MaxCameraDistance = 4;                    ///< The depth from which the joints' depths are subtracted.
  Ref<Text> ButtonText;                           ///< Optional: a caption that tells what `SwitchOnPose` will do.
  Template connectionRendererTemplate;            ///< Carries a `JointsConnectorRenderer`.
  std::vector<JointUpdateElement> JointsElements;
  std::vector<LandmarkPair> JointPairs;
  float YPosition = 1.8f;  ///< Added to every joint's height.
  bool IsLocal = true;     ///< Places the joints relative to this object, otherwise in the world.
  bool AutoShow = false;
  bool UseHolisticPose = false;

  bool IsActive() const { return isActive_; }
  /// Builds all joints and lines afresh.
  void Show();
  void Hide();
  void SwitchOnPose();
  /// Looks the scene's controller up again if it is gone.
  void ResubscribeIfNeeded() { TavrinController(); }

 private:
  void DoOnAwake() override;
  bool RequestsHolisticPose() const override { return UseHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;

  Ref<Camera> camera_;
  OrderedMap<LandmarkDefinition, Ref<SceneObject>> joints_;
  std::vector<Ref<JointsConnectorRenderer>> connectors_;
  bool isActive_ = false;
};

}  // namespace orvessa::pose
