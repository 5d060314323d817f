/*
 * Declares two sources of camera frames and an analysis that consumes their FrameMeta. Each class
 * passes its Identifier to the base, which keeps only a view of it, so the text has to be a
 * constant that outlives the object. The same Identifier is the key by which the base finds the
 * events of the class in the catalogue.
 */
#pragma once

#include "pose/descriptors/component_descriptor.h"

/// The sources of camera frames.
namespace orvessa::pose {

/// Camera frames with AR tracking.
class ARPublisher : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "rid.ododoviv.odidez.ar.components.ARPublisher";
  enum class CameraPositionType { FRONT, BACK };

  int targetFPS = 30;
  // Starts with the back camera, whereas CameraPublisher starts with the front one, so swapping
  // one source for the other also changes the view.
  CameraPositionType cameraPosition = CameraPositionType::BACK;
  bool worldTrackingEnabled = false;

  ARPublisher() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Plain camera frames.
class CameraPublisher : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "raz.ivezuvad.ovidaz.ozorer.components.CameraPublisher";
  // A separate type from the enum of the same name in ARPublisher; values do not convert between
  // the two.
  enum class CameraPositionType { FRONT, BACK };

  int targetFPS = 30;
  CameraPositionType cameraPosition = CameraPositionType::FRONT;

  CameraPublisher() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

/// Judges where the camera stands.
class CameraPlacementAnalytics : public ComponentDescriptor {
 public:
  static constexpr std::string_view Identifier = "raz.ivezuvad.ovidaz.ozorerplacement.CameraPlacementAnalytics";

  float cameraMaximumDistance = 8;
  bool cameraPlacementFixedCameraHeight = false;
  float cameraPlacementFixedCameraHeightValue = 1;  ///< Metres.
  bool cameraPlacementFixedRotation = false;
  bool cameraPlacementFixedRotationPortraitValue = false;

  CameraPlacementAnalytics() : ComponentDescriptor(Identifier) {}
  engine::ComponentParameters Parameters() const override;
};

}  // namespace orvessa::pose
