#pragma once

#include "engine/consumers/tavrin_behaviour.h"

namespace orvessa::engine {

/// Turns the 3D camera on its object like the device, and gives it the device camera's field of view.
class TavrinDeviceCameraRotationFollower : public TavrinBehaviour {
 public:
  bool updateCameraFieldOfView = true;

  std::vector<MessageType> RequestedEvents() override;
  /// Takes any event with a camera. A step whose data the event lacks is skipped.
  void OnPublicEvent(const PublicEvent& event) override;
};

}  // namespace orvessa::engine
