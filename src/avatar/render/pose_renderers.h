#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/consumers/tavrin_base_pose_behaviour.h"
#include "platform/render/material.h"
#include "platform/scene/templates.h"
#include "pose/containers/landmarks_container.h"
#include "pose/landmarks/body_part.h"

namespace orvessa {
class RibbonRenderer;
class Text;
}  // namespace orvessa

namespace orvessa::avatar {

using pose::LandmarkDefinition;
using util::CoordinateSystem;

/// The overall score of a pose that carries one.
std::optional<float> OverallScore(const pose::LandmarksContainer& landmarks);
/// "{slot}_{landmark}", as the views name what they make for a landmark.
std::string ObjectNameOf(int slot, LandmarkDefinition landmark);

/// Base of the pose views: it turns each pose result into one call per person. Once a holistic result has come,
/// other body and hand results are ignored.
class BasePoseRenderer : public engine::TavrinBasePoseBehaviour {
 public:
  engine::PoseType poseType = engine::PoseType::None;

  engine::PoseType RequestedPoseTypes() const override { return poseType; }
  bool HolisticPoseSeen() const { return holisticPoseSeen_; }

 protected:
  virtual void BeforeUpdate() {}
  virtual void UpdateLandmarks(const pose::LandmarksContainer& landmarks, int poseId, int poseCountInFrame,
                               const engine::DeviceCamera& camera) {}

  void OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) override;
  void OnPose2dUpdate(const engine::KeyPointPose2dResult& result) override;
  void OnPose3dUpdate(const engine::KeyPointPose3dResult& result) override;
  void OnHandPoseUpdate(const engine::HandPoseResult& result) override;

  /// Person ids larger than the count reuse the slots of smaller ones.
  int SlotOf(int poseId, int poseCountInFrame);

  bool holisticPoseSeen_ = false;
  int maxSeenPoses_ = 0;
};

/// A marker object for each landmark, placed in 3D.
class NaivePose3dRenderer : public BasePoseRenderer {
 public:
  Ref<SceneObject> visualizationParent;                         ///< Its own object when empty.
  Template defaultPartPrefab, leftPartPrefab, rightPartPrefab;  ///< Left and right fall back to the default.
  CoordinateSystem coordinateSystem = CoordinateSystem::World;
  float minScoreThreshold = 0.2f;
  bool keepNonDetectedJointsVisible = true;
  std::vector<pose::BodyPart> bodyPartsToVisualize;      ///< Empty: all.
  std::vector<LandmarkDefinition> landmarksToVisualize;  ///< Empty: all.

  Ref<SceneObject> Marker(LandmarkDefinition landmark, int slot) const;

 protected:
  void OnFirstFrame() override;
  void BeforeUpdate() override;
  void UpdateLandmarks(const pose::LandmarksContainer& landmarks, int poseId, int poseCountInFrame,
                       const engine::DeviceCamera& camera) override;

 private:
  std::map<std::pair<LandmarkDefinition, int>, Ref<SceneObject>> gameObjectLookup_;
};

/// A marker for each landmark on a canvas, where the camera's picture shows it, with its score beside it.
class PoseCanvasRenderer : public BasePoseRenderer {
 public:
  Ref<SceneObject> visualizationParent;  ///< A rectangle: its own object when empty.
  std::vector<pose::BodyPart> bodyPartsToVisualize;
  std::vector<LandmarkDefinition> landmarksToVisualize;
  Template defaultPartPrefab, leftPartPrefab, rightPartPrefab;
  Template scoreTextPrefab;  ///< Carries a text; none shows no scores.
  Color zeroScoreColor{1, 0, 0, 1};
  Color positiveScoreColor{1, 235.0f / 255, 4.0f / 255, 1};
  Color oneScoreColor{0, 1, 0, 1};

  struct VisualizationObj {
    Ref<SceneObject> Root;
    Ref<Text> Text;
  };
  const VisualizationObj* Marker(LandmarkDefinition landmark, int slot) const;
  /// The score as shown: four decimals, red at 0.001 or less, else from yellow to green.
  static std::string ScoreText(float score);
  Color ScoreColor(float score) const;

 protected:
  void OnFirstFrame() override;
  void BeforeUpdate() override;
  void UpdateLandmarks(const pose::LandmarksContainer& landmarks, int poseId, int poseCountInFrame,
                       const engine::DeviceCamera& camera) override;

 private:
  std::map<std::pair<LandmarkDefinition, int>, VisualizationObj> gameObjectLookup_;
};

enum class ScreenSpaceRenderMode { NoScale, Stretch, MatchWidth, MatchHeight };

/// The factors by which a screen point, in a canvas rectangle's space, is scaled: `s` the canvas's scale, W and H the
/// rectangle's size, SW and SH the screen's.
Vector2 ScreenScaleFactors(ScreenSpaceRenderMode mode, float s, float W, float H, float SW, float SH);

/// Every person of a pose result as a stick figure: a joint for each landmark, and a line for each limb of a fixed
/// table of 60, coloured by the body's side.
class Pose3dStickFigureRenderer : public BasePoseRenderer {
 public:
  using Limb = std::pair<LandmarkDefinition, LandmarkDefinition>;
  static const std::vector<Limb>& BodyLimbsDefinition();

  Ref<SceneObject> visualizationTarget;  ///< Its own object when empty.
  float minScoreThreshold = 0.2f;
  CoordinateSystem coordinateSystem = CoordinateSystem::World;
  bool mirrorHorizontallyOnFrontCamera = true;
  ScreenSpaceRenderMode screenSpaceRenderMode = ScreenSpaceRenderMode::NoScale;
  Template bodyJointPrefab, handJointPrefab;  ///< The hand's is the body's when empty.
  std::vector<pose::BodyPart> bodyPartsToVisualize;
  std::vector<LandmarkDefinition> landmarksToVisualize;
  Template limbLineRendererPrefab;  ///< Must carry a line renderer.
  float limbLineThickness = 0.05f;
  float fingerLineThickness = 0.01f;
  MaterialPtr leftLimbMaterial, rightLimbMaterial, defaultLimbMaterial;
  int lineRendererSortingOrder = 1;

  Ref<SceneObject> JointOf(LandmarkDefinition landmark, int slot) const;
  Ref<SceneObject> LimbOf(LandmarkDefinition start, LandmarkDefinition end, int slot) const;

 protected:
  void DoOnAwake() override;
  void OnHolisticPoseUpdate(const engine::HolisticPose3DResult& result) override;
  void OnPose2dUpdate(const engine::KeyPointPose2dResult& result) override;
  void OnPose3dUpdate(const engine::KeyPointPose3dResult& result) override;
  void OnHandPoseUpdate(const engine::HandPoseResult& result) override;

 private:
  void HideAllJoints();
  void UpdateVisualizationFor(const pose::LandmarksContainer& container, int slot, const engine::DeviceCamera& camera);
  void UpdateJoints(const pose::LandmarksContainer& container, int slot);
  void UpdateSingleLimb(LandmarkDefinition start, LandmarkDefinition end, int slot);
  bool PassesFilter(LandmarkDefinition landmark) const;

  std::map<std::pair<LandmarkDefinition, int>, Ref<SceneObject>> jointGameObjects_;
  std::map<std::tuple<LandmarkDefinition, LandmarkDefinition, int>, Ref<SceneObject>> limbGameObjects_;
};

}  // namespace orvessa::avatar
