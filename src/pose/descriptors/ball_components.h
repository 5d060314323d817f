/*
 * Declares the ball components as plain settings objects: the caller constructs one, changes
 * public fields where the defaults don't suit, and the engine's parameters are then read through
 * the virtual Parameters(). The constructors hand the base class the identifier that names the
 * component. Nothing here checks the values, and no descriptor shares its settings with another.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Finding balls and what is done with them.
namespace orvessa::pose {

/// Detects and tracks balls, and places them in space.
class MultiBallTracker : public ComponentDescriptor {
 public:
  // Also the start of no parameter key: those use the prefixes in the source file, so the two are
  // kept in step by hand.
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.ball.components.MultiBallTracker";
  // The enumerator names themselves are sent as the parameter's value, so their spelling matters
  // and their order does not.
  enum class MOTAssignmentMethodParameterType { Hungarian, Greedy };

  std::string ballModelParam = "ball.box.1f.mid-range.medium_10-default.modelconfigjson";
  float ballDetectorConfidenceThreshold = 0;  ///< 0 takes the model's own.
  float ballMOTDetectionMaxLiveTimeParameter = 2;
  int mOTTrackMinLengthParameter = 5;
  float mOTDontSelectTracksOlder = 0.5f;
  float mOTTrackMedianConfidenceThresholdParameter = 0.5f;
  MOTAssignmentMethodParameterType mOTAssignmentMethodParameter = MOTAssignmentMethodParameterType::Greedy;
  // DeadBallDetector, TrapBallDetection and BallPresenceAnalytics hold their own diameter with the
  // same default. For a ball of another size, say 0.19, set it on each descriptor in use.
  float ballDiameter = 0.22f;  ///< Metres.
  bool publishTrajectoryEvent = true;

  // The identifier views a string literal, which lives as long as the program, so it stays valid
  // however long the descriptor is kept.
  MultiBallTracker() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Reports a ball at rest.
class DeadBallDetector : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.deadball.DeadBallDetector";

  float ballDiameter = 0.22f;  ///< Metres.

  DeadBallDetector() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Reports a ball being stopped.
class TrapBallDetection : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.trapball.TrapBallDetection";

  float ballDiameter = 0.22f;  ///< Metres.

  TrapBallDetection() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Whether a ball is in view.
class BallPresenceAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.presence.BallPresenceAnalytics";

  bool ballPresenceEnableSizeErrorDetection = false;
  // In the same unit as the `ballDiameter` fields, going by the shared default of 0.22, but a
  // separate setting under a separate key.
  float ballPresenceExpectedBallDiameter = 0.22f;
  double ballPresenceMaxChangeFrequency = 1;  ///< Seconds between updates.

  BallPresenceAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Measures a ball from several samples.
class BallScannerAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.ballscanner.BallScannerAnalytics";

  bool ballScanGroundPlaneConstraint = true;
  int maxBallFittingAttempts = 10;
  float ballConfidenceThreshold = 0.8f;
  int minSamplesForFit = 6;
  int minSuccessfulFits = 5;

  BallScannerAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

// Has no settings of its own and does not override Parameters(), so the base class's version
// answers for it.
class ProximityAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.ball.components.proximity.ProximityAnalytics";

  ProximityAnalytics() : ComponentDescriptor(Identifier) {}
};

/// Recognises kicks.
class BallActionAnalytics : public ComponentDescriptor {
 public:
  // The identifier belongs to the action components, although the descriptor is declared with the
  // ball ones.
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.action.components.BallActionAnalytics";

  std::string ballActionModelParameter = "action-ball.kick-2c.17lu-ball-1fs.soccer_6-default.modelconfigjson";
  bool enableStabilityFiltering = true;

  BallActionAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
