/*
 * Turns the fields of the ball descriptors into key and value pairs for the engine. A Parameters()
 * call builds a new set from the fields as they then stand, so settings have to be made before it.
 * The key strings are written out apart from the field names: a field can be renamed freely, but
 * its key has to stay.
 */
#include "pose/descriptors/ball_components.h"

#include "platform/core/enum_names.h"

namespace orvessa::pose {
namespace {

// The prefixes end in a dot, so that a parameter name can follow directly.
constexpr std::string_view kBallParameters = "rid.ododoviv.odidez.analytics.ball.parameters.";
constexpr std::string_view kPresence = "rid.ododoviv.odidez.analytics.ball.components.presence.";
constexpr std::string_view kBallscanner = "rid.ododoviv.odidez.analytics.ball.components.ballscanner.";
constexpr std::string_view kActionComponents = "rid.ododoviv.odidez.analytics.action.components.";

}  // namespace

// The assignment method goes out as the name of its enumerator, so renaming `Hungarian` or
// `Greedy` changes the value that is sent.
engine::ComponentParameters MultiBallTracker::Parameters() const {
  return {
      {Key(kBallParameters, "BallModelParam"), ballModelParam},
      {Key(kBallParameters, "BallDetectorConfidenceThreshold"), ballDetectorConfidenceThreshold},
      {Key(kBallParameters, "BallMOTDetectionMaxLiveTimeParameter"), ballMOTDetectionMaxLiveTimeParameter},
      {Key(kBallParameters, "MOTTrackMinLengthParameter"), mOTTrackMinLengthParameter},
      {Key(kBallParameters, "MOTDontSelectTracksOlder"), mOTDontSelectTracksOlder},
      {Key(kBallParameters, "MOTTrackMedianConfidenceThresholdParameter"), mOTTrackMedianConfidenceThresholdParameter},
      {Key(kBallParameters, "MOTAssignmentMethodParameter"), EnumName(mOTAssignmentMethodParameter)},
      {Key(kBallParameters, "BallDiameter"), ballDiameter},
      {Key(kBallParameters, "PublishTrajectoryEvent"), publishTrajectoryEvent},
  };
}

// The diameter has a key of its own here, apart from those of MultiBallTracker and
// TrapBallDetection, so setting one leaves the others alone.
engine::ComponentParameters DeadBallDetector::Parameters() const {
  return {{"rid.ododoviv.odidez.analytics.ball.components.deadball.BallDiameter", ballDiameter}};
}

engine::ComponentParameters TrapBallDetection::Parameters() const {
  return {{"rid.ododoviv.odidez.analytics.ball.components.trapball.BallDiameter", ballDiameter}};
}

engine::ComponentParameters BallPresenceAnalytics::Parameters() const {
  return {
      {Key(kPresence, "BallPresenceEnableSizeErrorDetection"), ballPresenceEnableSizeErrorDetection},
      {Key(kPresence, "BallPresenceExpectedBallDiameter"), ballPresenceExpectedBallDiameter},
      {Key(kPresence, "BallPresenceMaxChangeFrequency"), ballPresenceMaxChangeFrequency},
  };
}

engine::ComponentParameters BallScannerAnalytics::Parameters() const {
  return {
      {Key(kBallscanner, "BallScanGroundPlaneConstraint"), ballScanGroundPlaneConstraint},
      {Key(kBallscanner, "MaxBallFittingAttempts"), maxBallFittingAttempts},
      {Key(kBallscanner, "BallConfidenceThreshold"), ballConfidenceThreshold},
      {Key(kBallscanner, "MinSamplesForFit"), minSamplesForFit},
      {Key(kBallscanner, "MinSuccessfulFits"), minSuccessfulFits},
  };
}

// These keys sit under the action prefix and not under a ball one, in line with the component's
// identifier.
engine::ComponentParameters BallActionAnalytics::Parameters() const {
  return {
      {Key(kActionComponents, "BallActionModelParameter"), ballActionModelParameter},
      {Key(kActionComponents, "EnableStabilityFiltering"), enableStabilityFiltering},
  };
}

}  // namespace orvessa::pose
