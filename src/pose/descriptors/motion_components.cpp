/*
 * Builds the parameters of the action, matching and metrics components. Their keys lie in three
 * packages, so the prefix has to be chosen by component and not by analogy with its neighbour.
 */
#include "pose/descriptors/motion_components.h"

namespace orvessa::pose {
namespace {

// The trailing dot is needed because Key joins the two parts without a separator.
constexpr std::string_view kPoseMatching = "rid.ododoviv.odidez.analytics.pose.matching.";

}  // namespace

// The landmarks are converted by Numbers, so the numeric values of LandmarkDefinition are part of
// what the engine receives. With the default empty list an empty vector is sent, not a missing
// key.
engine::ComponentParameters PoseActionDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "ActionDetectorConfig"), actionDetectorConfig},
      {Key(kPoseComponents, "IgnorePosePresence"), ignorePosePresence},
      {Key(kPoseComponents, "SendAllTransitions"), sendAllTransitions},
      {Key(kPoseComponents, "LandmarksForConsideration"), Numbers(landmarksForConsideration)},
      {Key(kPoseComponents, "ActionFilterScoreThreshold"), actionFilterScoreThreshold},
      {Key(kPoseComponents, "ActionFilterSpeedThreshold"), actionFilterSpeedThreshold},
  };
}

engine::ComponentParameters PoseMatchingAnalytics::Parameters() const {
  return {
      {Key(kPoseMatching, "PoseMatchingDefinitionConfigs"), poseMatchingDefinitionConfigs},
      {Key(kPoseMatching, "ResendPoseMatchEventAfter"), resendPoseMatchEventAfter},
      {Key(kPoseMatching, "PoseWindowSize"), poseWindowSize},
      {Key(kPoseMatching, "LowerBoundForMatch"), lowerBoundForMatch},
      {Key(kPoseMatching, "UpperBoundForNoMatch"), upperBoundForNoMatch},
  };
}

// The window size and both bounds use the very keys of PoseMatchingAnalytics. Only the definition
// and resend keys differ, so the two sets must not be merged into one map.
engine::ComponentParameters HandMatchingAnalytics::Parameters() const {
  return {
      {Key(kPoseMatching, "HandMatchingDefinitionConfigs"), handMatchingDefinitionConfigs},
      {Key(kPoseMatching, "ResendHandPoseMatchEventAfter"), resendHandPoseMatchEventAfter},
      {Key(kPoseMatching, "PoseWindowSize"), poseWindowSize},
      {Key(kPoseMatching, "LowerBoundForMatch"), lowerBoundForMatch},
      {Key(kPoseMatching, "UpperBoundForNoMatch"), upperBoundForNoMatch},
  };
}

// A single key, written out in full because no other parameter here shares its package.
engine::ComponentParameters PoseMetricsAnalytics::Parameters() const {
  return {{"rid.ododoviv.odidez.analytics.pose.motionMetrics.MetricsConfig", metricsConfig}};
}

}  // namespace orvessa::pose
