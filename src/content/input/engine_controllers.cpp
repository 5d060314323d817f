/*
 * Puts together a level's engine controller as a set of components on one object. The pinch and
 * holistic builders first call a simpler builder and then add their own components, so a change to
 * the body or press builder reaches them too.
 */
#include "content/input/engine_controllers.h"

#include "app/access/changeable_pose_2d_analytics.h"
#include "engine/components/tavrin_component_controller.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/face_components.h"
#include "pose/descriptors/hand_components.h"
#include "pose/descriptors/motion_components.h"
#include "pose/descriptors/presence_components.h"

namespace orvessa::content {
namespace {

void AddMetrics(SceneObject& root, const std::string& kind) {
  auto& metrics = root.Add<pose::PoseMetricsAnalytics>();
  metrics.ComponentName = kind;
  // The kind is both the component's name and part of the file name: "hand" gives
  // "metrics.hand.modelconfigjson".
  metrics.metricsConfig = "metrics." + kind + ".modelconfigjson";
}

}  // namespace

void BuildBodyController(SceneObject& root) {
  root.Add<engine::TavrinComponentController>();
  root.Add<app::ChangeablePose2DAnalytics>().poseTrackerMode = pose::Pose2DAnalytics::PoseTrackerModeType::TWO_PERSON;
  root.Add<pose::Pose3DAnalytics>();
  root.Add<pose::PosePresenceAnalytics>().posePresenceMaxChangeFrequency = 0.25;
  root.Add<pose::MultiPoseInterferenceAnalytics>();
  AddMetrics(root, "body");
}

void BuildFingerPressController(SceneObject& root) {
  root.Add<engine::TavrinComponentController>();
  root.Add<pose::HandPalmDetectorAnalytics>();
  root.Add<pose::HandPoseAnalytics>();
  AddMetrics(root, "hand");
}

void BuildFingerPinchController(SceneObject& root) {
  // Already brings the engine controller, the hand detection and the hand metrics, so none of them
  // is added again below.
  BuildFingerPressController(root);
  root.Add<pose::PoseActionDetectorAnalytics>().actionDetectorConfig = "action.finger-pinch.modelconfigjson";
  auto& matching = root.Add<pose::HandMatchingAnalytics>();
  for (const std::string id : {"open", "fist", "point", "index_pinch", "middle_pinch"}) {
    // "fist" becomes "hand-match.fist.modelconfigjson". The list keeps the order of the ids.
    matching.handMatchingDefinitionConfigs.push_back("hand-match." + id + ".modelconfigjson");
  }
}

void BuildHolisticController(SceneObject& root) {
  BuildBodyController(root);
  root.Add<pose::HandPose2dDetectorAnalytics>();
  root.Add<pose::HandPoseAnalytics>();
  root.Add<pose::FacePose2dDetectorAnalytics>();
  root.Add<pose::FaceMeshDetectorAnalytics>();
  root.Add<pose::HolisticPose3DAnalytics>();
  // The second metrics component on this object, beside the one for "body" from
  // BuildBodyController; only their names and configurations tell them apart.
  AddMetrics(root, "hand");
}

}  // namespace orvessa::content
