/*
 * Writes the settings of the camera sources and of camera placement as engine parameters. The
 * camera position goes out as its enumerator's name, so that spelling is part of the value.
 */
#include "pose/descriptors/camera_components.h"

#include "platform/core/enum_names.h"

namespace orvessa::pose {
namespace {

constexpr std::string_view kCameraComponents = "raz.ivezuvad.ovidaz.ozorer.components.";
constexpr std::string_view kPlacement = "raz.ivezuvad.ovidaz.ozorerplacement.";

}  // namespace

// World tracking has its key written in full because it lies outside kCameraComponents. The other
// two keys are the same as CameraPublisher's.
engine::ComponentParameters ARPublisher::Parameters() const {
  return {
      {Key(kCameraComponents, "TargetFPS"), targetFPS},
      {Key(kCameraComponents, "CameraPosition"), EnumName(cameraPosition)},
      {"rid.ododoviv.odidez.ar.components.WorldTrackingEnabled", worldTrackingEnabled},
  };
}

engine::ComponentParameters CameraPublisher::Parameters() const {
  return {
      {Key(kCameraComponents, "TargetFPS"), targetFPS},
      {Key(kCameraComponents, "CameraPosition"), EnumName(cameraPosition)},
  };
}

// The two `Value` entries are written in every case, whatever the setting they accompany holds.
engine::ComponentParameters CameraPlacementAnalytics::Parameters() const {
  return {
      {Key(kPlacement, "CameraMaximumDistance"), cameraMaximumDistance},
      {Key(kPlacement, "CameraPlacementFixedCameraHeight"), cameraPlacementFixedCameraHeight},
      {Key(kPlacement, "CameraPlacementFixedCameraHeightValue"), cameraPlacementFixedCameraHeightValue},
      {Key(kPlacement, "CameraPlacementFixedRotation"), cameraPlacementFixedRotation},
      {Key(kPlacement, "CameraPlacementFixedRotationPortraitValue"), cameraPlacementFixedRotationPortraitValue},
  };
}

}  // namespace orvessa::pose
