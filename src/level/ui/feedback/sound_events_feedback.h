#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "player/core/event_feedback.h"

namespace orvessa::level {

/// How one player event sounds.
struct SoundQueForEvent {
  bool disabledOnFocus = false;
  player::AvailableEvent disablingEvent = player::AvailableEvent::None;  ///< Silences it within the same frame.
  std::vector<std::string> clipPaths;  ///< Audio keys, of which one is drawn; none is silence.
  float volume = 0;
  bool localize = false;  ///< A spoken line rather than an effect.
  float delay = 0;        ///< Seconds.
  float chance = 1;
};

struct EventsSoundConfiguration {
  std::vector<SoundQueForEvent> soundQues;  ///< Indexed by the value of `AvailableEvent`.
};

/// Echoes player events with effects and spoken lines. A line that would cut off the one before it is dropped.
class SoundEventsFeedback : public Component, public player::IEventFeedback {
 public:
  EventsSoundConfiguration configuration;

  /// Throws for an event beyond the table.
  void SetEventsForLevel(const std::vector<player::AvailableEvent>& events) override;
  void Play(player::AvailableEvent event) override;
  void OnUpdate() override;

 private:
  void PlayNow(const SoundQueForEvent& sound);

  std::vector<SoundQueForEvent> delayedSoundQues_;
  std::map<player::AvailableEvent, SoundQueForEvent> eventToSound_;
  float currentClipTimeRemain_ = -1;
};

}  // namespace orvessa::level
