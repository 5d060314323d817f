/*
 * Ties objectives to the state of the level: some wait for a button, an event or a level tag, one
 * changes tags, and one compares the configured hand with the wanted one. The button and event
 * waits remember success in a flag. The tag wait looks afresh at each test, so it can become unmet
 * again.
 */
#include "requirements/waits/level_conditions.h"

#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/animation/feedback_player.h"
#include "platform/ui/controls/button.h"
#include "player/core/player_events.h"

namespace orvessa::requirements {

namespace {

using level::LevelTags;

void ChangeTags(const std::vector<level::LevelTagType>& toRemove, const std::vector<level::LevelTagType>& toAdd) {
  // Removal comes first, so a tag named in both lists ends up present.
  for (const auto type : toRemove) LevelTags::Container().RemoveTag(LevelTags::GetTagFromType(type));
  for (const auto type : toAdd) LevelTags::Container().AddTag(LevelTags::GetTagFromType(type));
}

}  // namespace

void WaitForButtonPressRequirement::OnStart() {
  // Cleared so that a press from an earlier start does not count.
  wasPressed_ = false;
  // The callback uses this object, so it must not outlive it. Without a button nothing sets the
  // flag, and the requirement stays unmet.
  if (buttonToPress) Keep(buttonToPress->onClick.Add([this] { wasPressed_ = true; }));
  if (onStartFeedback) onStartFeedback->PlayFeedbacks();
}

void WaitForButtonPressRequirement::OnEnd() {
  if (onEndFeedback) onEndFeedback->PlayFeedbacks();
}

void WaitForEvent::OnFrame() {
  using Bus = player::PlayerEventsTrackingSystem;
  isMet_ |= eventType == Event::FinishLineCrossedEvent ? Bus::HasEvent<player::FinishLineCrossedEvent>()
                                                       : Bus::HasEvent<player::PlayerFinishedTracing>();
}

bool WaitForLevelHasTag::IsMet() {
  // With hasTag false this waits for the tag to be absent: a missing tag gives false == false,
  // which is met.
  return (tag == Tag::LevelIsCompleted && LevelTags::Container().HasTag<level::LevelIsFinishedTag>()) == hasTag;
}

void SetLevelTagsRequirement::OnStart() { ChangeTags(tagsToRemoveOnStart, tagsToAddOnStart); }

void SetLevelTagsRequirement::OnEnd() { ChangeTags(tagsToRemoveOnEnd, tagsToAddOnEnd); }

bool SkipIfUsingLeftHandRequirement::EvaluateObjective() {
  return catalog::ExperienceConfigurationController::ShouldUseLeftHand() == shouldUseLeft;
}

}  // namespace orvessa::requirements
