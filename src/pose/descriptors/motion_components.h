#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Recognising movements.
namespace orvessa::pose {

/// Follows an action definition through its states.
class PoseActionDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.PoseActionDetectorAnalytics";

  std::string actionDetectorConfig = "action.jumpingjack-0005.general_1-default.modelconfigjson";
  bool ignorePosePresence = false;
  bool sendAllTransitions = true;  ///< When off, only completed actions.
  std::vector<LandmarkDefinition> landmarksForConsideration;
  float actionFilterScoreThreshold = 0.2f;  ///< Poses below it are ignored.
  float actionFilterSpeedThreshold = 2;     ///< Poses above it are ignored.

  PoseActionDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Compares the 3D pose with reference poses.
class PoseMatchingAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.matching.PoseMatchingAnalytics";

  std::vector<std::string> poseMatchingDefinitionConfigs;
  double resendPoseMatchEventAfter = -1;  ///< Seconds; -1 never resends.
  int poseWindowSize = 20;
  int lowerBoundForMatch = 13;  ///< Matches within the window.
  int upperBoundForNoMatch = 10;

  PoseMatchingAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Compares the hands with reference shapes.
class HandMatchingAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.matching.HandMatchingAnalytics";

  std::vector<std::string> handMatchingDefinitionConfigs;
  double resendHandPoseMatchEventAfter = -1;  ///< Seconds; -1 never resends.
  int poseWindowSize = 20;
  int lowerBoundForMatch = 13;  ///< Matches within the window.
  int upperBoundForNoMatch = 10;

  HandMatchingAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Computes named motion metrics.
class PoseMetricsAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.motionMetrics.PoseMetricsAnalytics";

  std::string metricsConfig;

  PoseMetricsAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
