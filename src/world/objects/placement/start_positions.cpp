/*
 * Moves a player or an object found by its id to the pose of a marker in the scene, doing nothing
 * when there is none to move.
 */
#include "world/objects/placement/start_positions.h"

#include "level/status/level_status_controller.h"
#include "player/core/player_character_controller.h"
#include "world/scene/object_id.h"

namespace orvessa::world {

void LevelStartPosition::OnCreate() {
  // The flag holds back only this automatic call; Setup itself does not look at it.
  if (!disable) Setup();
}

void LevelStartPosition::Setup() {
  const auto status = level::LevelStatusController::Instance();
  if (!playerPawn && status) playerPawn = status->PlayerCharacterController();
  if (playerPawn) playerPawn->Object().SetPosition(Object().TransformPoint(offset)).SetRotation(Object().Rotation());
}

void ObjectStartPosition::PositionObject() {
  if (const auto object = ObjectId::FindWithId(id))
    object->SetPosition(Object().TransformPoint(offset)).SetRotation(Object().Rotation());
}

}  // namespace orvessa::world
