#pragma once

#include <functional>

#include "pose/behaviours/world_pose_behaviour.h"

/// Both detectors turn poses into a repeating action: the action posture fires once, and again only after the reset
/// posture was reached.
namespace orvessa::pose {

/// A bound on the angle between two limb directions.
struct ActionAngleRequirements {
  LandmarkPair Pair1;
  LandmarkPair Pair2;
  float Angle = 0;           ///< Degrees; the bound itself passes.
  bool GreaterThan = false;  ///< Otherwise an upper bound.

  /// False when a landmark is missing.
  bool HoldsFor(const LandmarksContainer& pose) const;
};

/// Judges postures by angles.
class JointAnglesActionDetector : public WorldPoseBehaviour {
 public:
  std::vector<ActionAngleRequirements> ActionAngles;
  std::vector<ActionAngleRequirements> ResetAngles;
  ActionAngleRequirements ResetAngle;  ///< The reset posture while `ResetAngles` is empty.
  bool NeedsReset = true;
  bool useHolisticPose = false;

  /// Each replaces the callback before it.
  void SetOnActionDetection(std::function<void()> callback) { *onActionDetection_ = std::move(callback); }
  void SetOnResetDetection(std::function<void()> callback) { *onResetDetection_ = std::move(callback); }

 private:
  bool RequestsHolisticPose() const override { return useHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;

  RuntimeOnly<std::function<void()>> onActionDetection_, onResetDetection_;
};

/// Judges postures by distances that must hold for some results in a row. A subclass overrides the two hooks.
class ActivateOnJointDistanceComponent : public WorldPoseBehaviour {
 public:
  struct ActionCondition {
    LandmarkPair pair;      ///< The condition is skipped while either joint is missing.
    float distance = 0;     ///< Metres.
    bool lessThan = false;  ///< At most that far apart; otherwise further.
  };

  std::vector<ActionCondition> actionConditions;
  std::vector<ActionCondition> resetConditions;
  bool useHolisticPose = false;
  int framesRequired = 0;

 protected:
  virtual void OnAction() {}
  virtual void OnReset() {}

 private:
  bool RequestsHolisticPose() const override { return useHolisticPose; }
  void OnWorldPose(const LandmarksContainer::Ptr& pose) override;

  bool needsReset_ = false;
  int framesInState_ = 0;
};

}  // namespace orvessa::pose
