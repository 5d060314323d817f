#pragma once

#include <unordered_set>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// Knows which objects are in its trigger volume.
class VolumeOverlapMonitor : public Component {
 public:
  virtual bool IsOverlapping(SceneObject& target) const { return overlappingObjects_.contains(target); }

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  std::unordered_set<Ref<SceneObject>> overlappingObjects_;
};

/// Sinks while a player stands on it.
class FloatingPlatform : public VolumeOverlapMonitor {
 public:
  float sinkSpeed = 0.5f;  ///< Metres a second.
  float sinkDistance = 1;

 private:
  void OnFirstFrame() override { originY_ = Object().Position().y; }
  void OnFrame() override;

  float originY_ = 0;
};

}  // namespace orvessa::world
