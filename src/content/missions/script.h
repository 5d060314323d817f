#pragma once

#include <functional>
#include <string>

#include "missions/core/mission_builder.h"
#include "missions/feedback/cards/feedback_motion_instruction.h"
#include "missions/feedback/cards/simple_cards.h"
#include "missions/feedback/feedback_simple_predicate.h"

namespace orvessa::missions {
class PlayAudioInstruction;
}

namespace orvessa::content {

/// A mission builder that knows the steps most levels take. Each returns its requirement, to be tuned further.
///
/// Cards carry their guideline's own title and text. A voice-over key K is spoken from the localization key "vo_K".
class Script : public missions::MissionBuilder {
 public:
  using MissionBuilder::MissionBuilder;

  // Each of these is an objective of its own.

  void Wait(float seconds);
  /// Lasts until the words have been spoken.
  missions::PlayAudioInstruction& Say(std::string voiceOver);
  /// Stops the game under a card until the player has kept up the motion for two seconds.
  missions::FeedbackMotionInstruction& Teach(input::GuidelineType guideline, std::string motionInput,
                                             std::string voiceOver = {});
  /// Stops the game under a card for a fixed time.
  missions::FeedbackDurationBasedInstruction& Show(input::GuidelineType guideline, float seconds,
                                                   std::string voiceOver = {});

  /// Speaks as the latest objective begins, without holding it up.
  missions::PlayAudioInstruction& Saying(std::string voiceOver);

  // Corrections watch throughout the mission. They come as small cards for a few seconds while the game goes on, and
  // those of one mission take turns.

  /// A card class that decides for itself when to show.
  template <std::derived_from<missions::ObjectiveFeedback> Card>
  Card& Correct(input::GuidelineType guideline, std::string voiceOver = {}) {
    Card& card = Throughout<Card>();
    MakeCorrection(card, guideline, std::move(voiceOver));
    return card;
  }
  /// Shows when the condition has held for two seconds. The condition should capture Refs, not references.
  missions::FeedbackSimplePredicate& CorrectWhen(std::function<bool()> condition, input::GuidelineType guideline,
                                                 std::string voiceOver = {});

 private:
  template <class Card>
  Card& Instruct(input::GuidelineType guideline, std::string voiceOver);
  void MakeCorrection(missions::ObjectiveFeedback& card, input::GuidelineType guideline, std::string voiceOver) const;
};

}  // namespace orvessa::content
