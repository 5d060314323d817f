/*
 * Writes the settings of the body pose descriptors as engine parameters, one key for each field.
 * Keys are built from a prefix and a name, and the prefix depends on the parameter and not on the
 * class, so one descriptor may use several. Values are passed on as they stand, with no range
 * check.
 */
#include "pose/descriptors/body_pose_components.h"

#include "platform/core/enum_names.h"

namespace orvessa::pose {
namespace {

constexpr std::string_view kPoseParameters = "rid.ododoviv.odidez.analytics.pose.parameters.";
constexpr std::string_view kPose3dComponents = "rid.ododoviv.odidez.analytics.pose3d.components.";

}  // namespace

// Two prefixes meet here: rate, threads and queue size go under the general pose parameters, the
// rest under kPoseComponents, which an included header supplies. Moving an entry to the other
// prefix changes its key.
engine::ComponentParameters Pose2DAnalytics::Parameters() const {
  return {
      {Key(kPoseParameters, "PoseTargetFPS"), poseTargetFPS},
      {Key(kPoseParameters, "PoseMaximumPipelineThreads"), poseMaximumPipelineThreads},
      {Key(kPoseParameters, "PoseMaximumInboundQueueSize"), poseMaximumInboundQueueSize},
      {Key(kPoseComponents, "PoseModelForFullFrame"), poseModelForFullFrame},
      {Key(kPoseComponents, "PoseModelRoi"), poseModelRoi},
      {Key(kPoseComponents, "EnablePersonSegmentation"), enablePersonSegmentation},
      {Key(kPoseComponents, "PoseTrackerMode"), EnumName(poseTrackerMode)},
      {Key(kPoseComponents, "PersonModelForFullFrame"), personModelForFullFrame},
  };
}

engine::ComponentParameters Pose3DAnalytics::Parameters() const {
  return {
      {Key(kPose3dComponents, "Pose3dModelParam"), pose3dModelParam},
      {Key(kPose3dComponents, "LocalizePose3dOnARPlane"), localizePose3dOnARPlane},
      {Key(kPose3dComponents, "KnownPersonSize"), knownPersonSize},
  };
}

// The names carry `PersonDetector`, so these limits stay apart from the similar ones of
// Pose2DAnalytics.
engine::ComponentParameters PersonDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "PersonModelParam"), personModelParam},
      {Key(kPoseComponents, "PersonDetectorMaximumInboundQueueSize"), personDetectorMaximumInboundQueueSize},
      {Key(kPoseComponents, "PersonDetectorMaximumPipelineThreads"), personDetectorMaximumPipelineThreads},
      {Key(kPoseComponents, "PersonDetectorTargetFPS"), personDetectorTargetFPS},
  };
}

engine::ComponentParameters HolisticPose2DAnalytics::Parameters() const {
  return {{Key(kPoseComponents, "HandWristTimesTorsoHeightDistance"), handWristTimesTorsoHeightDistance}};
}

// Same key as in HolisticPose2DAnalytics, but read from this class's own field. Where both are
// used, give both fields the same value.
engine::ComponentParameters HolisticPose3DAnalytics::Parameters() const {
  return {{Key(kPoseComponents, "HandWristTimesTorsoHeightDistance"), handWristTimesTorsoHeightDistance}};
}

// A negative minimum score is sent unchanged; it has a meaning of its own and must not be clamped
// to 0.
engine::ComponentParameters SkeletonPose3DAnalytics::Parameters() const {
  return {
      {Key(kPose3dComponents, "SkeletonPose3dModelParam"), skeletonPose3dModelParam},
      {Key(kPose3dComponents, "SkeletonPose3dMinimumJointScoreToUseAsInput"),
       skeletonPose3dMinimumJointScoreToUseAsInput},
  };
}

}  // namespace orvessa::pose
