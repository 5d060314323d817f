/*
 * Collects a mineral either at once or after a flight into its collector. For a flight, OnCollect
 * stores the collector and OnFrame steers the mineral until it arrives, where the base OnCollect
 * makes the actual offer. Because the collected flag is set at the first touch, further touches on
 * the way are ignored.
 */
#include "world/objects/collectables/collectable_mineral.h"

#include "platform/core/time.h"
#include "player/core/player_events.h"

namespace orvessa::world {

using player::PlayerEventsTrackingSystem;

void CollectableMineral::OnCollect(input::CanCollect& target) {
  if (std::exchange(collected, true)) return;
  if (shouldFollowCollector) {
    targetCollector_ = target;
    targetCollectorOldPos_ = target.GetTransform().Position();
    Object().SetActive(true);
  } else {
    CollectableItem::OnCollect(target);
    if (visuals) visuals->SetActive(false);
  }
  // Sent at the touch, so with a flight these come before the general collection event.
  if (type == CollectableType::Mineral1) PlayerEventsTrackingSystem::AddEvent<player::CollectedMineral1Event>();
  if (type == CollectableType::Mineral2) PlayerEventsTrackingSystem::AddEvent<player::CollectedMineral2Event>();
  if (type == CollectableType::Mineral3) PlayerEventsTrackingSystem::AddEvent<player::CollectedMineral3Event>();
}

void CollectableMineral::OnFrame() {
  const float deltaTime = Time::Delta();
  // A delta of zero would mean a division by zero in the collector's speed.
  if (!targetCollector_ || deltaTime <= 0) return;
  const SceneObject& collector = targetCollector_->GetTransform();
  const float collectorSpeed = Distance(collector.Position(), targetCollectorOldPos_) / deltaTime;
  // Lets the mineral catch a collector that outruns followSpeed: at 120 against 100 it flies at
  // 123, once followPower_ has grown to 1 after a second.
  const float speed = collectorSpeed > followSpeed ? collectorSpeed + 3 : followSpeed;
  targetCollectorOldPos_ = collector.Position();
  followPower_ = std::min(followPower_ + deltaTime, 1.0f);
  scalePower_ = std::min(scalePower_ + 0.5f * deltaTime, 1.0f);
  Object().SetLocalScale(Lerp(Object().LocalScale(), targetCollectionScale, scalePower_));

  const Vector3 goal = collector.TransformPoint(targetOffset);
  const float step = speed * deltaTime * followPower_;
  const bool arrives = Distance(Object().Position(), goal) < step;
  Object().SetPosition(MoveTowards(Object().Position(), goal, step));
  if (!arrives) return;
  // Cleared before the offer, so the flight ends whatever the collector answers.
  CollectableItem::OnCollect(*std::exchange(targetCollector_, nullptr));
  Object().SetActive(false);
}

}  // namespace orvessa::world
