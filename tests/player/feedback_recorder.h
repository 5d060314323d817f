#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "player/core/event_feedback.h"

namespace orvessa::player {

/// Notes the events that the message system asks it to play.
struct FeedbackRecorder : Component, IEventFeedback {
  void Play(AvailableEvent event) override { played.push_back(event); }
  void SetEventsForLevel(const std::vector<AvailableEvent>&) override {}
  void OnUpdate() override {}

  std::vector<AvailableEvent> played;
};

}  // namespace orvessa::player
