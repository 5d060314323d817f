#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Judging whether the player can be seen well. Heights and margins are shares of the picture.
namespace orvessa::pose {

/// Whether someone is in the picture at a usable size.
class PosePresenceAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.components.PosePresenceAnalytics";

  float posePresenceMinimumHeight = 0.1f;     ///< 0 turns the test off.
  float posePresenceMaximumHeight = 0.95f;    ///< 1 turns the test off.
  double posePresenceMaxChangeFrequency = 2;  ///< Seconds between updates.
  std::vector<std::string> posePresenceHeightJointsFilter;
  float posePresenceBodyToHeightJointsRatio = 1;
  float posePresenceJointScoreFilterThreshold = 0.1f;

  PosePresenceAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Presence judged against margins. A grace is an extra margin for the stricter match.
class PosePresenceDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.PosePresenceDetectorAnalytics";
  enum class PosePresencePresetType {
    CUSTOM,
    UPPER_BODY,
    UPPER_BODY_LENIENT,
    UPPER_BODY_ARMS_STRETCHED_WIDE,
    UPPER_BODY_ARMS_STRETCHED_HIGH,
    UPPER_BODY_ARMS_STRETCHED,
    SHOULDERS,
    SHOULDERS_ARMS_STRETCHED_HIGH,
    SHOULDERS_ARMS_STRETCHED_WIDE,
    LOWER_BODY,
    FULL_BODY
  };

  int posePresenceMinNumberOfMatchesForMatching = 5;
  int posePresenceMinNumberOfNonMatchesForNotMatching = 10;
  float posePresenceMinHeight = 0.1f;  ///< 0 turns the test off.
  PosePresencePresetType posePresencePreset = PosePresencePresetType::FULL_BODY;
  float posePresenceShoulderXMinDist = 0;
  float posePresenceShoulderXGrace = 0;
  float posePresenceShoulderYMinDist = 0;
  float posePresenceShoulderYGrace = 0;
  float posePresenceHipXMinDist = 0;
  float posePresenceHipXGrace = 0;
  float posePresenceHipYMinDist = 0;
  float posePresenceHipYGrace = 0;
  float posePresenceAnkleXMinDist = 0;
  float posePresenceAnkleXGrace = 0;
  float posePresenceAnkleYMinDist = 0;
  float posePresenceAnkleYGrace = 0;

  PosePresenceDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// A box for the player to stand in.
class PoseProximity2dAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.PoseProximity2dAnalytics";

  float poseProximityWidthToImageHeightRatio = 0.4f;
  float poseProximityHeightToImageHeightRatio = 0.8f;
  float poseProximityImageWidthRatioToCenter = 0.5f;
  float poseProximityImageHeightRatioToCenter = 0.5f;

  PoseProximity2dAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// How far the pose can be trusted.
class PoseReliabilityAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.PoseReliabilityAnalytics";

  PoseReliabilityAnalytics() : ComponentDescriptor(Identifier) {}
};

/// Green, yellow or red, by how much other people disturb the tracking.
class MultiPoseInterferenceAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.MultiPoseInterferenceAnalytics";
  enum class LandmarksToConsiderType { CUSTOM, FULL_BODY, ARMS_ONLY, UPPER_BODY_EXCLUDING_FACE, UPPER_BODY };

  float minimumRelevanceThreshold = 0.5f;
  int perPersonNumAmbiguousJointsThresholdRed = 5;
  int perPersonNumAmbiguousJointsThresholdYellow = 2;
  float overlapThresholdYellow = 0.4f;
  float overlapThresholdRed = 0.8f;
  float minimumTimeInHigherState = 1;  ///< Seconds.
  LandmarksToConsiderType landmarksToConsider = LandmarksToConsiderType::FULL_BODY;
  std::vector<LandmarkDefinition> customLandmarksToConsider;  ///< Read when the set is `CUSTOM`.
  float exponentialSmoothingAlpha = 0.6f;                     ///< Weight of the newest value.

  MultiPoseInterferenceAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
