#include "level/events/level_event_gatherer.h"

#include "level/status/level_status_controller.h"
#include "player/core/player_events.h"

namespace orvessa::level {

using EventType = LevelEventStreamEntry::EventType;

void LevelEventGatherer::OnFirstFrame() {
  Keep(LevelStatusController::Instance()->OnStatusChanged(
      [this](LevelStatus status) { Append(EventType::LevelStatus).sValue = EnumName(status); }));
}

void LevelEventGatherer::OnFrame() {
  if (eventStream_.events.size() > MAX_EVENTS) return;
  using Bus = player::PlayerEventsTrackingSystem;

  if (const auto* item = Bus::GetEvent<player::PlayerCollectedItemEvent>()) {
    Append(EventType::ItemCollected).iValue = item->score;
  }
  if (Bus::HasEvent<player::PlayerHitByObstacleEvent>()) Append(EventType::ObstacleHit);

  if (Bus::HasEvent<player::StartClimbingEvent>()) {
    Append(EventType::ClimbingStart);
  } else if (Bus::HasEvent<player::EndClimbingEvent>()) {
    Append(EventType::ClimbingEnd);
  }

  if (Bus::HasEvent<player::StartGlidingEvent>()) {
    Append(EventType::GlidingStart);
  } else if (Bus::HasEvent<player::LandedOnGroundEvent>()) {
    Append(EventType::GlidingEnd);
  }
}

LevelEventStreamEntry& LevelEventGatherer::Append(EventType type) {
  return eventStream_.events.emplace_back(LevelEventStreamEntry{.type = type, .time = Time::UtcNow()});
}

std::optional<LevelEventStream> LevelEventGatherer::TakeForStorage() {
  if (std::exchange(written_, true)) return std::nullopt;
  return eventStream_;
}

}  // namespace orvessa::level
