/*
 * Builds the parameters of four components that all consume the 2D body pose: two for presence,
 * one for proximity and one for interference between people. Each method copies the current
 * members under fixed keys, with enums going through EnumName and landmark lists through Numbers.
 * No value is checked against another, so a minimum above its maximum is sent as it is.
 */
#include "pose/descriptors/presence_components.h"

#include "platform/core/enum_names.h"

namespace orvessa::pose {

// PosePresenceMinimumHeight here and PosePresenceMinHeight in the next method are separate keys
// for separate components, and the engine sees them as different parameters.
engine::ComponentParameters PosePresenceAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "PosePresenceMinimumHeight"), posePresenceMinimumHeight},
      {Key(kPoseComponents, "PosePresenceMaximumHeight"), posePresenceMaximumHeight},
      {Key(kPoseComponents, "PosePresenceMaxChangeFrequency"), posePresenceMaxChangeFrequency},
      {Key(kPoseComponents, "PosePresenceHeightJointsFilter"), posePresenceHeightJointsFilter},
      {Key(kPoseComponents, "PosePresenceBodyToHeightJointsRatio"), posePresenceBodyToHeightJointsRatio},
      {Key(kPoseComponents, "PosePresenceJointScoreFilterThreshold"), posePresenceJointScoreFilterThreshold},
  };
}

// The last twelve entries form a grid: shoulder, hip and ankle, each along X and Y, each with a
// minimum distance and a grace value. They are sent whatever posePresencePreset holds.
engine::ComponentParameters PosePresenceDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "PosePresenceMinNumberOfMatchesForMatching"), posePresenceMinNumberOfMatchesForMatching},
      {Key(kPoseComponents, "PosePresenceMinNumberOfNonMatchesForNotMatching"),
       posePresenceMinNumberOfNonMatchesForNotMatching},
      {Key(kPoseComponents, "PosePresenceMinHeight"), posePresenceMinHeight},
      {Key(kPoseComponents, "PosePresencePreset"), EnumName(posePresencePreset)},
      {Key(kPoseComponents, "PosePresenceShoulderXMinDist"), posePresenceShoulderXMinDist},
      {Key(kPoseComponents, "PosePresenceShoulderXGrace"), posePresenceShoulderXGrace},
      {Key(kPoseComponents, "PosePresenceShoulderYMinDist"), posePresenceShoulderYMinDist},
      {Key(kPoseComponents, "PosePresenceShoulderYGrace"), posePresenceShoulderYGrace},
      {Key(kPoseComponents, "PosePresenceHipXMinDist"), posePresenceHipXMinDist},
      {Key(kPoseComponents, "PosePresenceHipXGrace"), posePresenceHipXGrace},
      {Key(kPoseComponents, "PosePresenceHipYMinDist"), posePresenceHipYMinDist},
      {Key(kPoseComponents, "PosePresenceHipYGrace"), posePresenceHipYGrace},
      {Key(kPoseComponents, "PosePresenceAnkleXMinDist"), posePresenceAnkleXMinDist},
      {Key(kPoseComponents, "PosePresenceAnkleXGrace"), posePresenceAnkleXGrace},
      {Key(kPoseComponents, "PosePresenceAnkleYMinDist"), posePresenceAnkleYMinDist},
      {Key(kPoseComponents, "PosePresenceAnkleYGrace"), posePresenceAnkleYGrace},
  };
}

// The four values are ratios, not pixels, and are passed on without being limited to the range 0
// to 1.
engine::ComponentParameters PoseProximity2dAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "PoseProximityWidthToImageHeightRatio"), poseProximityWidthToImageHeightRatio},
      {Key(kPoseComponents, "PoseProximityHeightToImageHeightRatio"), poseProximityHeightToImageHeightRatio},
      {Key(kPoseComponents, "PoseProximityImageWidthRatioToCenter"), poseProximityImageWidthRatioToCenter},
      {Key(kPoseComponents, "PoseProximityImageHeightRatioToCenter"), poseProximityImageHeightRatioToCenter},
  };
}

// The red and yellow limits are matched by key, not by position: the joint counts list red first,
// the overlaps yellow first. The custom landmarks are sent whichever choice landmarksToConsider
// holds, and an empty list goes out as an empty vector.
engine::ComponentParameters MultiPoseInterferenceAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "MinimumRelevanceThreshold"), minimumRelevanceThreshold},
      {Key(kPoseComponents, "PerPersonNumAmbiguousJointsThresholdRed"), perPersonNumAmbiguousJointsThresholdRed},
      {Key(kPoseComponents, "PerPersonNumAmbiguousJointsThresholdYellow"), perPersonNumAmbiguousJointsThresholdYellow},
      {Key(kPoseComponents, "OverlapThresholdYellow"), overlapThresholdYellow},
      {Key(kPoseComponents, "OverlapThresholdRed"), overlapThresholdRed},
      {Key(kPoseComponents, "MinimumTimeInHigherState"), minimumTimeInHigherState},
      {Key(kPoseComponents, "LandmarksToConsider"), EnumName(landmarksToConsider)},
      {Key(kPoseComponents, "CustomLandmarksToConsider"), Numbers(customLandmarksToConsider)},
      {Key(kPoseComponents, "ExponentialSmoothingAlpha"), exponentialSmoothingAlpha},
  };
}

}  // namespace orvessa::pose
