#pragma once

#include "missions/core/mission_builder.h"
#include "missions/feedback/cards/feedback_player_in_view.h"

namespace orvessa::content {

/// An objective that shows the camera picture until the player stands well in it, and the device proves fast enough.
missions::FeedbackPlayerInView& AddFramingStep(missions::MissionBuilder& mission);

/// For a whole mission: a small card calls back a player who drifts out of view, and stops the game once nobody is
/// seen.
missions::FeedbackPlayerInView& AddStayInViewCard(missions::MissionBuilder& mission);

}  // namespace orvessa::content
