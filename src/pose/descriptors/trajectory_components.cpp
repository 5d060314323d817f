/*
 * Turns the settings for fitting a ball's flight and estimating its speed into lists of named
 * parameters. Both methods only read their object's fields, so they can be called again after a
 * change and then report the new values. Nothing is clamped or converted on the way, so whoever
 * sets the fields has to keep the units right and each minimum in step with its maximum.
 */
#include "pose/descriptors/trajectory_components.h"

namespace orvessa::pose {
namespace {

// Serves all but one of the names in the first method. The history size lies under
// `ball.components` instead, so its name is written out in full.
constexpr std::string_view kBallParabola = "rid.ododoviv.odidez.analytics.ball.parabola.";

}  // namespace

// Pairs every field of the class with a name, in the order of declaration. The last part of each
// name is the field's name with a capital first letter: `partialParabolaGravity` goes out as
// `PartialParabolaGravity`, with 9.807 by default. A new field needs its own entry here, otherwise
// setting it changes nothing in the result.
engine::ComponentParameters PartialParabolaHistoryGroup::Parameters() const {
  return {
      {"rid.ododoviv.odidez.analytics.ball.components.PartialParabolaHistorySize", partialParabolaHistorySize},
      {Key(kBallParabola, "PartialParabolaFitWindowSize"), partialParabolaFitWindowSize},
      {Key(kBallParabola, "PartialParabolaMaxVelocity"), partialParabolaMaxVelocity},
      {Key(kBallParabola, "PartialParabolaMinInliersRatio"), partialParabolaMinInliersRatio},
      {Key(kBallParabola, "PartialParabolaScoreThreshold"), partialParabolaScoreThreshold},
      {Key(kBallParabola, "PartialParabolaMaxIterations"), partialParabolaMaxIterations},
      {Key(kBallParabola, "PartialParabolaMaxVGravity"), partialParabolaMaxVGravity},
      {Key(kBallParabola, "PartialParabolaGravityAxisIndex"), partialParabolaGravityAxisIndex},
      {Key(kBallParabola, "PartialParabolaGravity"), partialParabolaGravity},
      {Key(kBallParabola, "PartialParabolaStopProbability"), partialParabolaStopProbability},
      {Key(kBallParabola, "PartialParabolaInliersRatio"), partialParabolaInliersRatio},
      {Key(kBallParabola, "ParabolaOutlierDetectorWindowSize"), parabolaOutlierDetectorWindowSize},
      {Key(kBallParabola, "ParabolaOutlierDetectorMinClusterSize"), parabolaOutlierDetectorMinClusterSize},
      {Key(kBallParabola, "ParabolaOutlierDetectorMaxDeltaV"), parabolaOutlierDetectorMaxDeltaV},
      {Key(kBallParabola, "ParabolaOutlierDetectorMaxTError"), parabolaOutlierDetectorMaxTError},
      {Key(kBallParabola, "ParabolaOutlierDetectorMaxXError"), parabolaOutlierDetectorMaxXError},
      {Key(kBallParabola, "ParabolaOutlierDetectorActive"), parabolaOutlierDetectorActive},
      {Key(kBallParabola, "IntersectionDetectorConfigMinDeltaV"), intersectionDetectorConfigMinDeltaV},
      {Key(kBallParabola, "IntersectionDetectorConfigMaxDeltaV"), intersectionDetectorConfigMaxDeltaV},
      {Key(kBallParabola, "IntersectionDetectorConfigMaxTError"), intersectionDetectorConfigMaxTError},
      {Key(kBallParabola, "IntersectionDetectorConfigMaxXError"), intersectionDetectorConfigMaxXError},
      {Key(kBallParabola, "IntersectionDetectorConfigRelVFactor"), intersectionDetectorConfigRelVFactor},
      {Key(kBallParabola, "TrajectoryFitterConfigMinPoints"), trajectoryFitterConfigMinPoints},
      {Key(kBallParabola, "TrajectoryFitterConfigMaxPoints"), trajectoryFitterConfigMaxPoints},
      {Key(kBallParabola, "TrajectoryFitterConfigMinSpeed"), trajectoryFitterConfigMinSpeed},
      {Key(kBallParabola, "ParabolaBasicConfigBouncingWeightsDimsNorm"), parabolaBasicConfigBouncingWeightsDimsNorm},
      {Key(kBallParabola, "ParabolaBasicConfigTimeDiffToMergeIntersections"),
       parabolaBasicConfigTimeDiffToMergeIntersections},
      {Key(kBallParabola, "ParabolaBasicConfigMinDeltaVNorm"), parabolaBasicConfigMinDeltaVNorm},
      {Key(kBallParabola, "ParabolaBasicConfigMinVNormAmplitudeBounce"), parabolaBasicConfigMinVNormAmplitudeBounce},
      {Key(kBallParabola, "ParabolaBasicConfigMaxVNormAmplitudeBounce"), parabolaBasicConfigMaxVNormAmplitudeBounce},
  };
}

// The three names follow no common pattern: the first two have no namespace, while the third lies
// under `ball.components.ballspeed`. Putting a prefix before the first two to make them look alike
// would turn them into different keys.
engine::ComponentParameters BallSpeedEstimator::Parameters() const {
  return {
      {"BallSpeedImpactDeltaVThreshold", ballSpeedImpactDeltaVThreshold},
      {"BallKickTimeout", ballKickTimeout},
      {"rid.ododoviv.odidez.analytics.ball.components.ballspeed.BallSpeedEstimatorHistorySize",
       ballSpeedEstimatorHistorySize},
  };
}

}  // namespace orvessa::pose
