#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Finding people and their joints.
namespace orvessa::pose {

/// Finds and tracks people in the picture.
class Pose2DAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.components.Pose2DAnalytics";
  enum class PoseTrackerModeType { SINGLE_PERSON, TWO_PERSON, MULTI_PERSON, ONE_OUT_OF_TWO_CLOSE_PERSONS };

  int poseTargetFPS = 30;
  int poseMaximumPipelineThreads = 2;
  int poseMaximumInboundQueueSize = 2;
  std::string poseModelForFullFrame = "pose.multi-17lu.1f.general.light_10-default.modelconfigjson";
  /// Used within the region that follows the person.
  std::string poseModelRoi = "pose.roi-25fhlu.1f.general.light_2-default.modelconfigjson";
  bool enablePersonSegmentation = false;
  PoseTrackerModeType poseTrackerMode = PoseTrackerModeType::SINGLE_PERSON;
  std::string personModelForFullFrame = "person.box.1f.long-range.light_1-default.modelconfigjson";

  Pose2DAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Lifts the 2D pose into space.
class Pose3DAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose3d.components.Pose3DAnalytics";

  std::string pose3dModelParam = "pose3d.single-13clu.13clu-1fs.general_9-default.modelconfigjson";
  bool localizePose3dOnARPlane = true;  ///< When off, no pose is placed in the world.
  float knownPersonSize = 1.8f;         ///< Metres.

  Pose3DAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Boxes around people.
class PersonDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.PersonDetectorAnalytics";

  std::string personModelParam = "person.o-box.1f.general.light_1-default.modelconfigjson";
  int personDetectorMaximumInboundQueueSize = 2;
  int personDetectorMaximumPipelineThreads = 2;
  int personDetectorTargetFPS = 30;

  PersonDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Joins a person's 2D body, hands and face.
class HolisticPose2DAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.HolisticPose2DAnalytics";

  float handWristTimesTorsoHeightDistance = 0.25f;  ///< Reach from wrist to hand, in torso heights.

  HolisticPose2DAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Joins a person's 3D body, hands and face.
class HolisticPose3DAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.HolisticPose3DAnalytics";

  float handWristTimesTorsoHeightDistance = 0.25f;  ///< Reach from wrist to hand, in torso heights.

  HolisticPose3DAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Fits an avatar skeleton.
class SkeletonPose3DAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose3d.components.SkeletonPose3DAnalytics";

  std::string skeletonPose3dModelParam = "skeleton.single.1fs.avatar_7-float16.modelconfigjson";
  float skeletonPose3dMinimumJointScoreToUseAsInput = 0;  ///< Negative admits every joint.

  SkeletonPose3DAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
