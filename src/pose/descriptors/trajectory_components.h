/*
 * Holds the settings for fitting parabolas to a ball's track and for estimating its speed, as
 * public fields with defaults. The two classes share no fields, so a threshold changed in one does
 * not carry over to the other. Each passes its identifier to the base class and reports its values
 * through `Parameters()`.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Fitting a ball's flight.
namespace orvessa::pose {

/// Fits parabolas to ball tracks, drops outliers and finds impacts. Metres and seconds throughout.
class PartialParabolaHistoryGroup : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.PartialParabolaHistoryGroup";

  int partialParabolaHistorySize = 100;
  int partialParabolaFitWindowSize = 10;  ///< 8 to 10.
  // 42 metres per second is about 151 km/h.
  float partialParabolaMaxVelocity = 42;
  float partialParabolaMinInliersRatio = 0.33f;
  float partialParabolaScoreThreshold = 0.85f;
  int partialParabolaMaxIterations = 100;
  float partialParabolaMaxVGravity = 1;
  int partialParabolaGravityAxisIndex = 1;  ///< 0 is x, 1 is y, 2 is z.
  // Standard gravity in metres per second squared. It is a positive size; the axis is chosen
  // separately by the index above.
  float partialParabolaGravity = 9.807f;
  float partialParabolaStopProbability = 0.99f;
  float partialParabolaInliersRatio = 0.4f;
  int parabolaOutlierDetectorWindowSize = 3;
  int parabolaOutlierDetectorMinClusterSize = 2;
  float parabolaOutlierDetectorMaxDeltaV = 2;
  float parabolaOutlierDetectorMaxTError = 0.1f;
  float parabolaOutlierDetectorMaxXError = 1;
  bool parabolaOutlierDetectorActive = true;
  float intersectionDetectorConfigMinDeltaV = 3;
  // Equal to `partialParabolaMaxVelocity` by default, but not tied to it: raising one leaves the
  // other at 42.
  float intersectionDetectorConfigMaxDeltaV = 42;
  float intersectionDetectorConfigMaxTError = 0.1f;
  float intersectionDetectorConfigMaxXError = 1;
  float intersectionDetectorConfigRelVFactor = 0.1f;
  // A parabola has three coefficients, so fewer than three points cannot fix one.
  int trajectoryFitterConfigMinPoints = 3;
  int trajectoryFitterConfigMaxPoints = 256;
  float trajectoryFitterConfigMinSpeed = 0.01f;
  // The weights add up to 1, with 0.8 at index 1, which is also the default of
  // `partialParabolaGravityAxisIndex`. They do not move when that index is changed, so adjust both
  // together.
  std::vector<float> parabolaBasicConfigBouncingWeightsDimsNorm = {0.1f, 0.8f, 0.1f};
  double parabolaBasicConfigTimeDiffToMergeIntersections = 0.2;
  double parabolaBasicConfigMinDeltaVNorm = 1.5;
  double parabolaBasicConfigMinVNormAmplitudeBounce = 0.3;
  double parabolaBasicConfigMaxVNormAmplitudeBounce = 0.3;

  PartialParabolaHistoryGroup() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Kicks and median speeds from the fitted parabolas.
class BallSpeedEstimator : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.ballspeed.BallSpeedEstimator";

  float ballSpeedImpactDeltaVThreshold = 2;
  int ballKickTimeout = 2000;
  int ballSpeedEstimatorHistorySize = 10;

  BallSpeedEstimator() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
