/*
 * Shows and hides the escape card by whether the player's forward movement is disabled, and gates
 * other cards on gliding, as judged by the character or by the motion input.
 */
#include "games/gatherers/gliding/gliding_cards.h"

#include "missions/core/level_player.h"

namespace orvessa::games {

void FeedbackEscapeGeysir::OnUpdate() {
  ObjectiveFeedback::OnUpdate();
  if (!missions::LevelPlayer(characterController)->playerGroundBehaviour.IsForwardDisabled()) {
    timeToShowCard_ = timeToShowAfterNthGeysir < 0 ? FLT_MAX : timeToShowAfterNthGeysir;
    if (IsShown()) HideFeedback(false, true);
  } else if (state == State::InstructionHidden) {
    // Counted before the test below: with a limit of 1, the first held frame makes it 1 and shows
    // the card at once, while later frames wait for the timer.
    ++geysirsShown;
    timeToShowCard_ -= Time::Delta();
    if (timeToShowCard_ < 0 || geysirsToShowImmediate >= geysirsShown) ShowFeedback(false);
  }
}

void FeedbackPredicateIsGliding::OnCreate() {
  if (!metricsGathererGliding) metricsGathererGliding = Scene::Find<MetricsGathererGliding>();
}

bool FeedbackPredicateIsGliding::IsFeedbackEnabled() {
  if (!metricsGathererGliding) return !negate;
  const bool glides = type == Type::MotionSaysGliding ? metricsGathererGliding->IsMotionInputGliding()
                                                      : metricsGathererGliding->IsGliding();
  return glides != negate;
}

}  // namespace orvessa::games
