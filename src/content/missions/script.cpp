/*
 * Turns short calls into configured mission requirements. Steps made through Then or Objective
 * become objectives of their own, while Saying joins the latest one. Dress holds what instruction
 * and correction cards have in common, and its callers add the rest before they return the card,
 * so a level can still override these settings.
 */
#include "content/missions/script.h"

#include "input/motion/motion_input_declaration.h"
#include "missions/builtin/play_audio_instruction.h"
#include "requirements/waits/timers.h"

namespace orvessa::content {

namespace {

using namespace missions;
using input::GuidelineType;

constexpr float kCorrectionSeconds = 4;

// With GuidelineType::None the card keeps its title key, and with an empty voice-over it keeps the
// clips it already has.
void Dress(ObjectiveFeedback& card, GuidelineType guideline, std::string voiceOver) {
  card.guideline = guideline;
  if (guideline != GuidelineType::None) card.titleTextKey.clear();
  if (!voiceOver.empty()) card.voiceOvers = {std::move(voiceOver)};
}

}  // namespace

// Can stay out of the header because only Teach and Show, both below, instantiate it. A use from
// another source file would not link.
template <class Card>
Card& Script::Instruct(GuidelineType guideline, std::string voiceOver) {
  Card& card = Then<Card>();
  Dress(card, guideline, std::move(voiceOver));
  card.showOnStart = true;
  return card;
}

void Script::Wait(float seconds) { Then<requirements::DelayRequirement>().delay = seconds; }

PlayAudioInstruction& Script::Say(std::string voiceOver) {
  // The name is put together before the key is moved away on the next line. The new objective must
  // also be open by then, or Saying would join the previous one.
  Objective("Say " + voiceOver);
  auto& speech = Saying(std::move(voiceOver));
  speech.metOnClipEnd = true;
  return speech;
}

FeedbackMotionInstruction& Script::Teach(GuidelineType guideline, std::string motionInput, std::string voiceOver) {
  auto& card = Instruct<FeedbackMotionInstruction>(guideline, std::move(voiceOver));
  card.motionInput = std::move(motionInput);
  // The card waits for the hand that the level is played with: a right-hand input stands for its left twin there.
  card.considerHandedness = true;
  // Its picture shows one hand or arm, so with the other hand the picture is mirrored.
  card.mirrorCardOnLeft = input::MotionInputDeclaration::InvertHandedness(card.motionInput) != card.motionInput;
  card.resetOnFailure = false;
  card.voiceOversOnSuccess = {"script/well_done", "script/great", "script/thats_it"};
  return card;
}

FeedbackDurationBasedInstruction& Script::Show(GuidelineType guideline, float seconds, std::string voiceOver) {
  auto& card = Instruct<FeedbackDurationBasedInstruction>(guideline, std::move(voiceOver));
  card.duration = seconds;
  return card;
}

PlayAudioInstruction& Script::Saying(std::string voiceOver) {
  auto& speech = With<PlayAudioInstruction>();
  speech.audioClips = {std::move(voiceOver)};
  return speech;
}

FeedbackSimplePredicate& Script::CorrectWhen(std::function<bool()> condition, GuidelineType guideline,
                                             std::string voiceOver) {
  auto& card = Correct<FeedbackSimplePredicate>(guideline, std::move(voiceOver));
  card.predicate.Add(std::move(condition));
  return card;
}

// These are starting values: LevelBuilder::StateGoal, for one, replaces the type and the duration
// on the card it gets back.
void Script::MakeCorrection(ObjectiveFeedback& card, GuidelineType guideline, std::string voiceOver) const {
  Dress(card, guideline, std::move(voiceOver));
  card.feedbackType = ObjectiveFeedback::FeedbackType::Feedback;
  card.stopGameplay = false;
  card.showDuration = kCorrectionSeconds;
  // However many corrections are added, the mission's object holds one cooldown controller for
  // them.
  Object().GetOrAdd<FeedbackCooldownController>();
}

}  // namespace orvessa::content
