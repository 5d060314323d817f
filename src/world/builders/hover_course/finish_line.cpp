/*
 * Turns trigger contacts into player tags and events. One handler pays points on a player's first
 * arrival; the other answers each entry and can mark the level finished.
 */
#include "world/builders/hover_course/finish_line.h"

#include "level/session/level_tags.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "player/core/capabilities.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void FinishLineComponent::OnTriggerEnter(Collider& other) {
  const auto runner = other.Object().Find<player::IPlayerController>();
  // The tag set just below is the memory of an earlier arrival; without this check, each re-entry
  // would score again.
  if (!runner || runner->HasTag<player::ReachedFinishLineTag>()) return;
  runner->AddTag<player::ReachedFinishLineTag>();
  PlayerEventsTrackingSystem::AddEvent<player::PlayerReachedFinishLineEvent>();
  if (const auto scorer = runner.As<player::HasScore>()) scorer->AddPoints(score);
}

void FinishLineObject::OnTriggerEnter(Collider& other) {
  auto runner = other.Object().Find<player::IPlayerController>();
  const auto vehicle = other.Object().Find<player::IPlayerControllerContainer>();
  // The vehicle is asked for its player only when the collider's own object yields none.
  if (!runner && vehicle) runner = vehicle->GetPlayerController();
  if (!runner) return;
  runner->AddTag<player::FinishLineCrossedTag>();
  PlayerEventsTrackingSystem::AddEvent<player::FinishLineCrossedEvent>();
  if (finishLevelOnReach) level::LevelTags::Container().AddTag<level::LevelIsFinishedTag>();
}

}  // namespace orvessa::world
