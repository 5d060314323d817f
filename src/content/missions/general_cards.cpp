/*
 * Sets up the same in-view card in two ways: as a step that the mission must pass, and as a
 * watcher beside the whole mission.
 */
#include "content/missions/general_cards.h"

#include "missions/feedback/cards/simple_cards.h"

namespace orvessa::content {

using missions::FeedbackPlayerInView;

FeedbackPlayerInView& AddFramingStep(missions::MissionBuilder& mission) {
  auto& card = mission.Then<FeedbackPlayerInView>();
  card.guideline = input::GuidelineType::Guidance;
  card.titleTextKey.clear();
  card.showOnStart = true;
  card.voiceOvers = {"script/get_in_view"};
  card.initialTimeToHelp = 4;
  // With joins the latest objective, so this must follow the Then above to become part of the
  // framing step.
  mission.With<missions::FeedbackLowFPS>().feedbackType = missions::ObjectiveFeedback::FeedbackType::Custom;
  return card;
}

FeedbackPlayerInView& AddStayInViewCard(missions::MissionBuilder& mission) {
  auto& card = mission.Throughout<FeedbackPlayerInView>();
  card.feedbackType = FeedbackPlayerInView::FeedbackType::FeedbackPlayerInView;
  card.guideline = input::GuidelineType::Guidance;
  card.titleTextKey = "feedback_player_in_view_title";
  // Being only a reminder, the card itself leaves the game running.
  card.stopGameplay = false;
  card.cardCanStack = card.keepCardOnStack = true;
  card.timeToSuccess = 1;
  card.initialTimeToHelp = 1;
  return card;
}

}  // namespace orvessa::content
