#pragma once

#include "engine/consumers/tavrin_behaviour.h"
#include "pose/containers/landmarks_container.h"

namespace orvessa::pose {

/// Base of the behaviours that follow the first person's pose in world coordinates. It asks for 3D body results or for
/// holistic ones, and handles whichever it is given. Results without poses are ignored.
class WorldPoseBehaviour : public engine::TavrinBehaviour {
 public:
  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;

 private:
  virtual bool RequestsHolisticPose() const = 0;
  /// `pose` is never null.
  virtual void OnWorldPose(const LandmarksContainer::Ptr& pose) = 0;
};

}  // namespace orvessa::pose
