/*
 * Turns the settings of the palm detector and of the hand pose analysis into key and value pairs.
 * Numbers, flags and model names go out as they stand, while the enums pass through EnumName.
 */
#include "pose/descriptors/hand_components.h"

#include "platform/core/enum_names.h"

namespace orvessa::pose {

// Special values have to arrive unchanged. A confidenceThreshold of 0 leaves the choice to the
// model, and a negative handPalmHandPoseMinConfidence carries meaning in its sign, so -0.8 must
// not be clamped to 0.
engine::ComponentParameters HandPalmDetectorAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "HandPalmModelParam"), handPalmModelParam},
      {Key(kPoseComponents, "ConfidenceThreshold"), confidenceThreshold},
      {Key(kPoseComponents, "HandPalmTargetFPS"), handPalmTargetFPS},
      {Key(kPoseComponents, "HandPalmMaxConcurrency"), handPalmMaxConcurrency},
      {Key(kPoseComponents, "HandPalmUsePersonROIs"), handPalmUsePersonROIs},
      {Key(kPoseComponents, "HandPalmUseResultBB"), handPalmUseResultBB},
      {Key(kPoseComponents, "HandPalmHandPoseMaxAge"), handPalmHandPoseMaxAge},
      {Key(kPoseComponents, "HandPalmHandPoseMinConfidence"), handPalmHandPoseMinConfidence},
      {Key(kPoseComponents, "HandPalmMinimumFPS"), handPalmMinimumFPS},
      {Key(kPoseComponents, "HandPalmDetectionMode"), EnumName(handPalmDetectionMode)},
  };
}

// Most keys carry the HandPose prefix, but MaxNumberOfHandsPerFrame and HandSize do not; they have
// to stay that way to keep their keys.
engine::ComponentParameters HandPoseAnalytics::Parameters() const {
  return {
      {Key(kPoseComponents, "HandPoseModelParam"), handPoseModelParam},
      {Key(kPoseComponents, "MaxNumberOfHandsPerFrame"), maxNumberOfHandsPerFrame},
      {Key(kPoseComponents, "HandPoseTargetFPS"), handPoseTargetFPS},
      {Key(kPoseComponents, "HandPoseMaxConcurrency"), handPoseMaxConcurrency},
      {Key(kPoseComponents, "HandPoseMaximumInboundQueueSize"), handPoseMaximumInboundQueueSize},
      {Key(kPoseComponents, "HandPoseHandednessThreshold"), handPoseHandednessThreshold},
      {Key(kPoseComponents, "HandPosePreferredHandedness"), EnumName(handPosePreferredHandedness)},
      {Key(kPoseComponents, "HandSize"), handSize},
  };
}

}  // namespace orvessa::pose
