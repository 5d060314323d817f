/*
 * Each frame fades three warnings towards flags that the Show methods set, so callers may repeat
 * those calls freely. On a slower beat it reads the pose aggregator and turns its person count,
 * match, suggestion and interference into colours; without an aggregator only the fades run.
 */
#include "level/ui/hud/guidance_ui_controller.h"

#include "input/framing/pose_presence_aggregator.h"
#include "level/ui/multi_user_option.h"

namespace orvessa::level {

void GuidanceUIController::OnCreate() {
  HideAll();
  debugContainer->SetActive(false);
  interferenceContainer->SetActive(false);
  moveLeftWarning->alpha = moveRightWarning->alpha = moveTopWarning->alpha = 0;
}

void GuidanceUIController::OnFrame() {
  Fade(*moveLeftWarning, showLeftWarning_);
  Fade(*moveRightWarning, showRightWarning_);
  Fade(*moveTopWarning, showBackWarning_);

  timeToUpdateDebug_ -= Time::Delta();
  // Looked up here, as a level may create its judge after its overlay.
  if (!posePresenceAggregator) posePresenceAggregator = input::PosePresenceAggregator::Instance();
  // The time left keeps falling below zero while no aggregator is found, so the first one found is
  // read in that same frame.
  if (!posePresenceAggregator || timeToUpdateDebug_ > 0) return;
  timeToUpdateDebug_ = debugUpdateTime;
  posePresenceDebug->color = PersonsColor();
  posePresenceInstruction->color = SuggestionColor();
  UpdateInterference();
}

void GuidanceUIController::Fade(CanvasGroup& warning, bool show) const {
  constexpr float kFaintest = 0.1f;
  // A settled warning is left alone, its object's active state included.
  if (show ? warning.alpha >= 1 : warning.alpha <= 0) return;
  warning.alpha = Clamp01(warning.alpha + (show ? speed : -speed) * Time::Delta());
  // At a speed of 2 and 0.02 s a frame, alpha climbs by 0.04, so the object turns active on the
  // third frame, at 0.12. Fading out, it turns inactive at 0.1 while alpha still runs on to 0.
  warning.Object().SetActive(warning.alpha > kFaintest);
}

Color GuidanceUIController::PersonsColor() const {
  const int persons = posePresenceAggregator->NumberOfPersonsDetected;
  if (persons == 0) return noPosesPresentColor;
  return persons == 1 ? singlePosePresentColor : multiPosePresentColor;
}

Color GuidanceUIController::SuggestionColor() const {
  const bool matching = posePresenceAggregator->IsMatching();
  switch (posePresenceAggregator->CurrentMoveSuggestion) {
    using enum input::MoveSuggestion;
    case MoveBack:
    case GetIntoFieldOfView:
      return matching ? isMatchingMoveBackColor : isNotMatchingMoveBackColor;
    case MoveLeft:
      return matching ? isMatchingMoveLeftColor : isNotMatchingMoveLeftColor;
    case MoveRight:
      return matching ? isMatchingMoveRightColor : isNotMatchingMoveRightColor;
    default:
      return matching ? isMatchingNoSuggestion : isNotMatchingNoSuggestion;
  }
}

void GuidanceUIController::UpdateInterference() {
  if (posePresenceAggregator->NumberOfPersonsDetected < 2) {
    interferenceContainer->SetActive(false);
    return;
  }
  if (!IsMultiUserOptionOn()) return;
  interferenceContainer->SetActive(true);
  const input::InterferenceClass interference = posePresenceAggregator->CurrentInterference;
  // Red stands for any class other than green and yellow.
  Color color = interferenceRedColor;
  if (interference == input::InterferenceClass::Green) color = interferenceGreenColor;
  if (interference == input::InterferenceClass::Yellow) color = interferenceYellowColor;
  for (const Ref<Image>& element : inferenceColorableElements) element->color = color;
}

}  // namespace orvessa::level
