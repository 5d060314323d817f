#include "engine/camera/tavrin_device_camera_rotation_follower.h"

#include "engine/messages/frame_meta.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"

namespace orvessa::engine {

std::vector<MessageType> TavrinDeviceCameraRotationFollower::RequestedEvents() { return TypesOf<FrameMeta>(); }

void TavrinDeviceCameraRotationFollower::OnPublicEvent(const PublicEvent& event) {
  const auto* carrier = dynamic_cast<const HasDeviceCamera*>(&event);
  if (!carrier || !carrier->Camera()) return;
  const DeviceCamera& device = *carrier->Camera();
  if (device.ViewMatrix()) {
    if (const auto tilt = device.TryGetTiltCorrection()) Object().SetRotation(*tilt);
  }
  if (updateCameraFieldOfView && device.IntrinsicsMatrix() && device.ImageDimension()) {
    // The sensor lies on its side, so its width is what an upright screen shows from top to bottom.
    const Vector2 angles = device.FieldOfView();
    Object().Get<Camera>().lens.fieldOfView = Device::IsLandscape() ? angles.y : angles.x;
  }
}

}  // namespace orvessa::engine
