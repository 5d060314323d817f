#pragma once

#include <array>

#include "avatar/rig/skeleton.h"
#include "engine/messages/holistic_pose_prediction.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"
#include "util/geometry/axis.h"

namespace orvessa::avatar {

class TavrinAvatarController;
using Prediction = pose::PosePtr<engine::HolisticPosePrediction>;

/// May replace or observe each pose before the avatar is built from it.
class TavrinAvatarPreProcessor : public Component {
 public:
  virtual void Initialize(TavrinAvatarController& controller) {}
  virtual Prediction PreProcess(TavrinAvatarController& controller, Prediction pose) = 0;
};

/// Corrects the avatar after it has been posed. `landmarks` is the pre-processed pose, `skeleton` the latest rig.
class TavrinAvatarPostProcessor : public Component {
 public:
  virtual void Initialize(TavrinAvatarController& controller) {}
  virtual void PostProcess(const pose::LandmarksContainer& landmarks, const Skeleton& skeleton,
                           TavrinAvatarController& controller) = 0;
};

/// Raises the avatar until its feet stand on the floor below them; it never lowers it.
class FloorPlacementAvatarPreProcessor : public TavrinAvatarPreProcessor {
 public:
  Ref<SceneObject> heightAdjustTransform;     ///< Its own object when left empty.
  float ankleGroundHeightAdjustment = 0.16f;  ///< The ankle's height above the floor.
  LayerMask physicsLayerMask;
  Vector2 raycastRangeMinMax{-2, 2};  ///< Where the search starts above and ends below the ankle's standing height.
  float speed = 1;                    ///< Of the lift, per second.

  void Initialize(TavrinAvatarController& controller) override;
  Prediction PreProcess(TavrinAvatarController& controller, Prediction pose) override;
  float TargetDiff() const { return targetDiff_; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<SceneObject> leftFoot_, rightFoot_;
  float targetDiff_ = 0;
};

/// Takes slow changes of the player's hip height out of the pose: it shifts the pose by the median hip height of the
/// last 90 poses, taken every 90 poses.
class YPositionNormalizationPreProcessor : public TavrinAvatarPreProcessor {
 public:
  static constexpr int MaxPositions = 90;
  static constexpr float Quantile = 0.5f;

  float speed = 1;  ///< Of the offset toward its target, per second; 0 or less applies the target at once.

  Prediction PreProcess(TavrinAvatarController& controller, Prediction pose) override;
  float CurrentOffset() const { return currentOffset_; }
  float TargetOffset() const { return targetOffset_; }

 private:
  void OnFrame() override;

  int cnt_ = -1;
  std::array<float, MaxPositions> hipPositions_{};
  float currentOffset_ = 0, targetOffset_ = 0;
};

/// Keeps the fingers of the reference rig bending about one axis, within a range of angles. Thumbs are free.
class FingerOrientationRestrictionPostProcessor : public TavrinAvatarPostProcessor {
 public:
  Vector2 fingerRestrictionMinMax{0, 100};  ///< Degrees.
  util::Axis fingerKnuckleRotationAxis = util::Axis::X;

  void PostProcess(const pose::LandmarksContainer& landmarks, const Skeleton& skeleton,
                   TavrinAvatarController& controller) override;
};

}  // namespace orvessa::avatar
