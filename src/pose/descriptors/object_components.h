/*
 * Describes a two-step chain: ObjectDetector turns camera frames into ObjectDetectionResult2D, and
 * ObjectTracking turns those into ObjectTracklets.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// General objects.
namespace orvessa::pose {

// Both classes here are listed as experimental in the catalogue.
class ObjectDetector : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.objectdetection.components.ObjectDetector";

  std::string objectDetectionModelParameter = "object.box-80c.1f.general-mp-ssd.light_1-default.modelconfigjson";

  ObjectDetector() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

// Needs no camera frame itself, but has no input unless something publishes detections.
class ObjectTracking : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier =
      "rid.ododoviv.odidez.analytics.objecttracking.components.ObjectTracking";

  float mOTDetectionMaxLiveTimeParameter = 3;

  ObjectTracking() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
