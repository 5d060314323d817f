#pragma once

#include "input/providers/body/limb_pose_provider.h"

namespace orvessa::input {

enum class HandsMode { OneHandedLeft, OneHandedRight, TwoHanded };

/// A wrist above its shoulder, on its own side of the body. With two hands, both start the motion and one keeps it.
class HandsUpInputProvider : public LimbPoseProvider {
 public:
  using Mode = HandsMode;

  Mode mode = Mode::OneHandedLeft;
  float paddingUp = 0.1f;    ///< The line to pass, in metres above the shoulder.
  float paddingDown = 0.1f;  ///< With `flipPaddingOnCharge`, the line is this far below it while the motion is on.
  bool flipPaddingOnCharge = false;
  int minFramesForChange = 3;

  HandsUpInputProvider() : LimbPoseProvider({LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftWrist}) {}

 private:
  virtual bool DirectionIsUp() const { return true; }
  bool EvaluatePose() override;
  bool IsInCorrectPosition(engine::Handedness side) const;

  int stateChangeFrames_ = 0;
};

/// The same, below the line.
class HandsDownInputProvider : public HandsUpInputProvider {
  bool DirectionIsUp() const override { return false; }
};

/// An arm stretched forward: its angles to the trunk and to the shoulder line are both strictly within the range.
class HandsForwardInputProvider : public LimbPoseProvider {
 public:
  using Mode = HandsMode;

  Mode mode = Mode::OneHandedLeft;
  /// One hand counts only while the other is not forward too.
  bool exclusive = true;
  float minAngle = 55;
  float maxAngle = 125;

  HandsForwardInputProvider() : LimbPoseProvider({LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftWrist}) {}

 private:
  bool EvaluatePose() override;
  bool IsInCorrectPosition(engine::Handedness side) const;
};

/// A forearm raised across the body.
class HandCrossingInputProvider : public LimbPoseProvider {
 public:
  using Mode = HandsMode;

  Mode mode = Mode::OneHandedLeft;
  float minY = 0.4f;  ///< Of the forearm's unit direction, like the next.
  float minX = 0.3f;

  HandCrossingInputProvider()
      : LimbPoseProvider(
            {LandmarkDefinition::LeftShoulder, LandmarkDefinition::LeftElbow, LandmarkDefinition::LeftWrist}) {}

 private:
  bool EvaluatePose() override;
  bool IsAcross(engine::Handedness side) const;
};

/// One leg's joint at a larger world z than the other's, which is farther from the camera. The value is the difference.
class LegForwardInputProvider : public LimbPoseProvider {
 public:
  enum class Side { Right, Left };
  enum class Joint { Knee, Ankle, Hip };

  Side side = Side::Right;
  Joint joint = Joint::Knee;
  float minDistance = 0.1f;

  LegForwardInputProvider() : LimbPoseProvider({LandmarkDefinition::LeftKnee, LandmarkDefinition::LeftAnkle}) {}

  float GetValue() const override { return zDistance_; }

 private:
  bool EvaluatePose() override;

  float zDistance_ = 0;
};

}  // namespace orvessa::input
