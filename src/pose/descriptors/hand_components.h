#pragma once

#include "pose/descriptors/component_descriptor.h"

/// Finding hands and their joints.
namespace orvessa::pose {

/// Finds palms in the picture.
class HandPalmDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.HandPalmDetectorAnalytics";
  enum class HandPalmDetectionModeType { ALL, TOP, BOTTOM, RIGHT, LEFT, RANDOM1 };

  std::string handPalmModelParam = "hand-palm.o-box.1f.general.medium_1-default.modelconfigjson";
  float confidenceThreshold = 0;  ///< 0 takes the model's own.
  int handPalmTargetFPS = 30;
  int handPalmMaxConcurrency = 2;
  bool handPalmUsePersonROIs = false;
  bool handPalmUseResultBB = false;            ///< Reuses the last hand pose as the region.
  double handPalmHandPoseMaxAge = 0.1;         ///< Seconds.
  float handPalmHandPoseMinConfidence = 0.8f;  ///< Negative: one hand reaching it is enough.
  float handPalmMinimumFPS = 3;
  HandPalmDetectionModeType handPalmDetectionMode = HandPalmDetectionModeType::ALL;

  HandPalmDetectorAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Derives palm regions from the 2D body pose.
class HandPose2dDetectorAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.pose.components.HandPose2dDetectorAnalytics";

  HandPose2dDetectorAnalytics() : ComponentDescriptor(Identifier) {}
};

/// The 21 joints of each palm region.
class HandPoseAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.analytics.pose.components.HandPoseAnalytics";
  enum class HandPosePreferredHandednessType { UNKNOWN, LEFT, RIGHT };

  std::string handPoseModelParam = "hand-pose.single-21h-2d-3d.1f.general.light_1-default.modelconfigjson";
  int maxNumberOfHandsPerFrame = 2;
  int handPoseTargetFPS = 30;
  int handPoseMaxConcurrency = 2;
  int handPoseMaximumInboundQueueSize = 2;
  float handPoseHandednessThreshold = 0;  ///< Nearer than this to 0.5, the preferred side wins.
  HandPosePreferredHandednessType handPosePreferredHandedness = HandPosePreferredHandednessType::UNKNOWN;
  float handSize = 0.17f;  ///< Wrist to middle fingertip.

  HandPoseAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
