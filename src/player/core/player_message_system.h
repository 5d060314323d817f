#pragma once

#include "platform/scene/component.h"
#include "player/core/event_feedback.h"

namespace orvessa::player {

/// Hands the events on the player's bus to the level's feedback, and announces the settings once play starts.
class PlayerMessageSystem : public Component {
 public:
  Ref<IEventFeedback> eventSounds;
  Ref<IEventFeedback> eventMessages;  ///< An on-screen log, for levels that want one.
  ModeConfigurations modeConfigurations;
  std::vector<AvailableEvent> excludeEvents;

  /// Whether the setting that `key` stands for is on; false for a member that stands for an event.
  static bool ConfigureExperience(AvailableEvent key);
  /// `None` for a number that is no speed.
  static AvailableEvent GetGlideroSpeed(int number);

 private:
  void OnCreate() override;
  void OnFrame() override;
  Routine AnnounceConfiguration();
  void Play(AvailableEvent event);

  std::vector<AvailableEvent> eventsToTrack_;
  std::vector<Ref<IEventFeedback>> eventFeedbacks_;
};

}  // namespace orvessa::player
