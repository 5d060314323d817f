#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::world {

/// Puts the player at its own pose when it is created.
class LevelStartPosition : public Component {
 public:
  Ref<player::PlayerCharacterController> playerPawn;  ///< The level's player when empty.
  Vector3 offset;
  bool disable = false;

  void Setup();

 private:
  void OnCreate() override;
};

/// Puts the object with an id at its own pose, before the first frame.
class ObjectStartPosition : public Component {
 public:
  std::string id;
  Vector3 offset;

  void PositionObject();

 private:
  void OnFirstFrame() override { PositionObject(); }
};

}  // namespace orvessa::world
