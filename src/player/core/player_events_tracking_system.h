#pragma once

#include <any>
#include <concepts>
#include <vector>

#include "platform/scene/component.h"
#include "player/core/available_event.h"

namespace orvessa::player {

/// Base of all that can happen to the player; see player_events.h.
struct BasePlayerEvent {};

/// The bus on which everything that happens to the player is published. Nobody subscribes: what is added in one frame
/// can be polled, by its exact type, throughout the frame hooks of the next. Each level holds one of these components.
class PlayerEventsTrackingSystem : public Component {
 public:
  /// Clears the last level's events before anything is created, and swaps before any other late hook.
  static constexpr int kExecutionOrder = -10000;

  /// `AddEvent<StartClimbingEvent>()`, `AddEvent(WingsFlapEvent{.fromGround = true})`.
  template <std::derived_from<BasePlayerEvent> T>
  static void AddEvent(T event = {}) {
    Buffers().queuedEvents.emplace_back(std::move(event));
  }
  /// The earliest of its type, or null. It holds until the frame hooks are over.
  template <std::derived_from<BasePlayerEvent> T>
  static const T* GetEvent() {
    for (const std::any& event : Buffers().events) {
      if (const T* match = std::any_cast<T>(&event)) return match;
    }
    return nullptr;
  }
  /// The earliest of its type that passes a test.
  template <std::derived_from<BasePlayerEvent> T>
  static const T* GetEvent(std::predicate<const T&> auto isWanted) {
    for (const std::any& event : Buffers().events) {
      if (const T* match = std::any_cast<T>(&event); match && isWanted(*match)) return match;
    }
    return nullptr;
  }
  template <std::derived_from<BasePlayerEvent> T>
  static bool HasEvent() {
    return GetEvent<T>() != nullptr;
  }
  /// False for `None` and for the members that stand for settings.
  static bool HasEvent(AvailableEvent event);
  static bool HasEvents() { return !Buffers().events.empty(); }
  /// Forgets every event.
  static void ReinitializeOnLoad() { Buffers() = {}; }

 private:
  struct EventBuffers {
    std::vector<std::any> events, queuedEvents;
  };
  static EventBuffers& Buffers();

  void OnCreate() override { ReinitializeOnLoad(); }
  void OnLateFrame() override;
};

}  // namespace orvessa::player
