/*
 * Keeps a set of the objects inside a trigger volume from its enter and exit notices, and lowers a
 * platform while that set holds a player.
 */
#include "world/objects/triggers/volume_overlap_monitor.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "player/core/player_controller.h"

namespace orvessa::world {

void VolumeOverlapMonitor::OnTriggerEnter(Collider& other) { overlappingObjects_.insert(other.Object()); }

void VolumeOverlapMonitor::OnTriggerExit(Collider& other) { overlappingObjects_.erase(other.Object()); }

void FloatingPlatform::OnFrame() {
  const bool shouldSink = std::ranges::any_of(overlappingObjects_, [](const Ref<SceneObject>& object) {
    return object && object->Find<player::IPlayerController>();
  });
  const Vector3 position = Object().Position();
  // At 0.5 m/s a frame of 0.1 s moves the platform by at most 0.05 m, down or back up.
  const float height =
      MoveTowards(position.y, shouldSink ? originY_ - sinkDistance : originY_, Time::Delta() * sinkSpeed);
  if (height != position.y) Object().SetPosition(position.WithY(height));
}

}  // namespace orvessa::world
