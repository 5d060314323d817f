#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "player/core/player_controller.h"
#include "player/core/player_events.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// Announces that a player has come near a collectable.
class NearCollectibleEventInvoker : public Component {
 public:
  CollectableType type = CollectableType::Shape;

 private:
  void OnTriggerEnter(Collider& other) override;
};

/// Boosts whoever leaves its volume.
class BoostOnTrigger : public Component {
 public:
  float boostSpeedMultiplier = 0;
  float boostTime = 0;  ///< Seconds.

 private:
  void OnTriggerExit(Collider& other) override;
};

/// Sounds when a player leaves its volume facing the way that it does.
class PlayAudioOnTrigger : public Component {
 public:
  AudioClipPtr playOnJump;

 private:
  void OnTriggerExit(Collider& other) override;
};

/// Announces when the local player enters and leaves its volume.
template <class InEvent, class OutEvent>
class AreaTrigger : public Component {
 private:
  static bool IsLocalPlayer(Collider& other) {
    const auto visitor = other.Object().Find<player::IPlayerController>();
    return visitor && visitor->HasTag<player::IsLocalPlayerTag>();
  }
  void OnTriggerEnter(Collider& other) override {
    if (IsLocalPlayer(other)) player::PlayerEventsTrackingSystem::AddEvent<InEvent>();
  }
  void OnTriggerExit(Collider& other) override {
    if (IsLocalPlayer(other)) player::PlayerEventsTrackingSystem::AddEvent<OutEvent>();
  }
};

using MovingObstacleAreaTrigger =
    AreaTrigger<player::PlayerInMovingObstacleArea, player::PlayerOutOfMovingObstacleArea>;
using MovingPlatformAreaTrigger =
    AreaTrigger<player::PlayerInMovingPlatformArea, player::PlayerOutOfMovingPlatformArea>;

}  // namespace orvessa::world
