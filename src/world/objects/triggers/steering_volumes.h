#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "player/core/player_controller.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// Turns a player who has left its volume round, and walks it back.
class DrawPlayerInVolume : public Component {
 public:
  float rotationSpeed = 5;
  float drawSpeed = 5;  ///< Metres a second.

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;

  std::vector<Ref<player::IPlayerController>> players_;  ///< Outside.
};

/// Steers bodies out of its volume, horizontally: away from its centre unless it is told a way.
class PushObjectOutVolume : public Component {
 public:
  float rotationSpeed = 5;
  float pushSpeed = 5;               ///< Metres a second.
  Ref<SceneObject> targetDirection;  ///< To steer toward.
  Vector3 targetVector;
  bool useTargetVector = false;

  /// While the level is paused or finished.
  static bool IsDisabled();

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;
  Vector3 WayOutFrom(Vector3 position) const;

  std::vector<Ref<CanBePushedByVolume>> targets_;
};

}  // namespace orvessa::world
