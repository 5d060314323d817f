#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace orvessa::player {

/// Watches the grid's landings, areas, hits and falls on the event bus, and raises an event when a pattern of play
/// completes. At most one fires in a frame, and its firing starts every pattern afresh.
class GridMovementEventsMonitor : public Component {
 public:
  class MonitoredEvent {
   public:
    virtual ~MonitoredEvent() = default;
    virtual void Update(float deltaTime) = 0;
    virtual bool ShouldFire() const = 0;
    virtual void Fire() = 0;
    virtual void Reset() = 0;
  };

  /// So many landings in a row, none more than `maxDuration` seconds after the one before.
  class SuccessiveJumpsEvent : public MonitoredEvent {
   public:
    int requiredJumps = 5;
    float maxDuration = 4;
    float elapsedTime = 0;
    int successiveJumps = 0;

    void Update(float deltaTime) override;
    bool ShouldFire() const override { return successiveJumps >= requiredJumps; }
    void Fire() override;
    void Reset() override { elapsedTime = 0, successiveJumps = 0; }
  };

  /// Raises nothing, but a hit or a fall into the water starts every pattern afresh.
  class WasHitEvent : public MonitoredEvent {
   public:
    bool wasHit = false;

    void Update(float deltaTime) override;
    bool ShouldFire() const override { return wasHit; }
    void Fire() override {}
    void Reset() override { wasHit = false; }
  };

  /// Out of every area of moving obstacles that the player went into.
  class InOutDangerAreaEvent : public MonitoredEvent {
   public:
    int inAreas = 0, outAreas = 0;

    void Update(float deltaTime) override;
    bool ShouldFire() const override { return inAreas >= 1 && inAreas == outAreas; }
    void Fire() override;
    void Reset() override { inAreas = outAreas = 0; }
  };

  /// Two moving platforms in a row. The landing that completes a pair begins the next one.
  class MovingPlatformToMovingPlatformEvent : public MonitoredEvent {
   public:
    int count = 0, addCount = 0;

    void Update(float deltaTime) override;
    bool ShouldFire() const override { return count > 1; }
    void Fire() override;
    void Reset() override { count = 0; }
  };

  /// Into the water from an area of moving platforms, without landing in between.
  class MissedMovingPlatformEvent : public MonitoredEvent {
   public:
    bool midAirInMovingPlatformArea = false, midAirOutOfMovingPlatformArea = false, shouldFire = false;

    void Update(float deltaTime) override;
    bool ShouldFire() const override { return shouldFire; }
    void Fire() override;
    void Reset() override { midAirInMovingPlatformArea = midAirOutOfMovingPlatformArea = shouldFire = false; }
  };

  MissedMovingPlatformEvent missedMovingPlatformEvent;
  SuccessiveJumpsEvent successiveJumpsEvent;
  WasHitEvent wasHitEvent;
  InOutDangerAreaEvent inOutDangerAreaEvent;
  MovingPlatformToMovingPlatformEvent movingPlatformToMovingPlatformEvent;

 private:
  void OnFrame() override;
  /// In the order in which they are asked each frame.
  std::vector<MonitoredEvent*> Events();
};

}  // namespace orvessa::player
