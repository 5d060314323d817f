/*
 * Routes engine results to the judge that fits the preset and steadies what the judges find. A
 * judge first copies isMatching_ to wasMatching_, then sets CurrentMoveSuggestion, and finally
 * passes its finding to UpdateMatchVerdict and UpdateVisibilityVerdict, which change a verdict
 * after enough results disagree with it. That order matters, because the main verdict is computed
 * from wasMatching_. Speech is separate: a caller asks for it, and it uses whatever suggestion
 * stands at that moment.
 */
#include "input/framing/pose_presence_aggregator.h"

#include "catalog/audio/audio_localization_manager.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "engine/messages/hand_pose_result.h"
#include "engine/messages/key_point_pose2d_result.h"
#include "engine/messages/multi_pose_interference_indicator_result.h"
#include "input/framing/companion_phone.h"
#include "platform/core/enum_names.h"

namespace orvessa::input {
namespace {

/// A hint is dropped rather than wait longer than this for another voice-over to end.
constexpr float kWaitForOtherVoiceOver = 1.5f;

struct Registered {
  Ref<PosePresenceAggregator> instance;
};

bool FramesHand(FramingPreset preset) {
  return preset == FramingPreset::AnyHand || preset == FramingPreset::HandFromConfiguration;
}

bool OnlyNeedsHand(FramingPreset preset) {
  return preset == FramingPreset::AnyHandPresence || preset == FramingPreset::HandPresenceFromConfiguration;
}

}  // namespace

Ref<PosePresenceAggregator> PosePresenceAggregator::Instance() { return ProcessState<Registered>().instance; }

void PosePresenceAggregator::DoOnAwake() {
  // A second instance removes itself before it registers, so the first one keeps the slot.
  if (Instance()) return DestroyNow();
  ProcessState<Registered>().instance = this;
  isMatching_ = RunsWithoutCamera();
  minCountForSwitch_ = minNumberOfMatchesForMatching;
  minCountForMultiPerson_ = minNumbersForMultiPerson;
  // Both builders below read the hand, so it must be known before they run.
  useLeftHand_ = catalog::ExperienceConfigurationController::ShouldUseLeftHand();
  if (FramesHand(preset)) {
    BuildHandRestrictions();
  } else {
    BuildBodyRestrictions();
  }
}

std::vector<engine::MessageType> PosePresenceAggregator::RequestedEvents() {
  return engine::TypesOf<engine::KeyPointPose2dResult, engine::MultiPoseInterferenceIndicatorResult,
                         engine::HandPoseResult>();
}

void PosePresenceAggregator::OnPublicEvent(const engine::PublicEvent& event) {
  // Under the hand presets, body and interference results are dropped, so the person count and
  // interference class are not updated here.
  if (FramesHand(preset)) {
    if (const auto* hands = event.As<engine::HandPoseResult>()) JudgeHand(*hands);
  } else if (OnlyNeedsHand(preset)) {
    if (const auto* hands = event.As<engine::HandPoseResult>()) JudgeHandPresence(*hands);
  } else if (const auto* bodies = event.As<engine::KeyPointPose2dResult>()) {
    JudgeBody(*bodies);
  } else if (const auto* interference = event.As<engine::MultiPoseInterferenceIndicatorResult>()) {
    JudgeInterference(*interference);
  }
}

void PosePresenceAggregator::UpdateMatchVerdict(bool isMatching) {
  const auto runToLeave = [this](bool verdict) {
    return verdict ? minNumberOfNonMatchesForNotMatching : minNumberOfMatchesForMatching;
  };
  // The checks can leave a grace suggestion on a result that matches; it is dropped here.
  if (isMatching) CurrentMoveSuggestion = MoveSuggestion::None;
  // A result that agrees with the verdict restarts the run. With the defaults, an unframed player
  // needs five matches in a row (5, 4, 3, 2, 1, then 0 switches), and after that ten failures in a
  // row to lose the verdict. Both run lengths must be at least 1, since at 0 an agreeing result
  // would switch it too.
  minCountForSwitch_ = isMatching == wasMatching_ ? runToLeave(wasMatching_) : minCountForSwitch_ - 1;
  if (minCountForSwitch_ > 0) return;
  isMatching_ = !wasMatching_;
  minCountForSwitch_ = runToLeave(isMatching_);
}

// Unlike the main verdict, this one counts disagreeing results since its last change, not in a row.
void PosePresenceAggregator::UpdateVisibilityVerdict(bool isVisible) {
  // Agreeing results leave the counter untouched. It starts at 0, so the first visible result
  // takes it to -1 and switches at once. The counter is then 10, and the switch back comes with
  // the eleventh result that disagrees, one more than the setting.
  if (isVisible == isVisible_ || --minCountForVisibilitySwitch_ >= 0) return;
  isVisible_ = isVisible;
  minCountForVisibilitySwitch_ = isVisible ? minNumberOfNonMatchesForNotMatching : minNumberOfMatchesForMatching;
}

BorderRoom PosePresenceAggregator::DistanceToSide(const Restriction& restriction, pose::LandmarkDefinition landmark,
                                                  const pose::LandmarksContainer& imagePose,
                                                  const CameraImageConfig& image) const {
  const auto position = imagePose.TryGetPosition(landmark);
  if (!position) return {};
  return BorderRoom::At(image.Normalized(*position, restriction.orientation), this->*restriction.minDistanceToSide,
                        centerOffset);
}

void PosePresenceAggregator::PlaySuggestionAudio() {
  // The draw comes before the suggestion is looked at, so a generic hint can be spoken even when
  // nothing is suggested. If the draw succeeds and the generic list is empty, the call stays
  // silent.
  if (random_.Chance(chanceOfGenericVoiceOver)) return SpeakOneOf(genericVoiceOvers);
  switch (CurrentMoveSuggestion) {
    case MoveSuggestion::None:
      return;
    case MoveSuggestion::MoveBack:
      return SpeakOneOf(moveBackVoiceOvers);
    case MoveSuggestion::MoveLeft:
      return SpeakOneOf(moveLeftVoiceOvers);
    case MoveSuggestion::MoveRight:
      return SpeakOneOf(moveRightVoiceOvers);
    case MoveSuggestion::GetIntoFieldOfView:
      return SpeakOneOf(noPosesFoundVoiceOvers);
    case MoveSuggestion::RotateHand:
      return SpeakOneOf(rotateHandVoiceOvers);
    case MoveSuggestion::SwitchHand:
      return SpeakOneOf(switchHandVoiceOvers);
    case MoveSuggestion::TwoHandsDetected:
      return SpeakOneOf(towHandsWarningVoiceOvers);
    case MoveSuggestion::MoveCloser:
      return SpeakOneOf(moveCloserVoiceOvers);
  }
}

void PosePresenceAggregator::PlayGraceSuggestionAudio() {
  if (CurrentMoveSuggestion != MoveSuggestion::None) SpeakOneOf(graceVoiceOvers);
}

void PosePresenceAggregator::SpeakOneOf(const std::vector<std::string>& voiceOvers) {
  if (!voiceOvers.empty()) PlayVoiceOver(random_.Pick(voiceOvers));
}

void PosePresenceAggregator::PlayVoiceOver(const std::string& voiceOver) {
  const auto audio = catalog::AudioLocalizationManager::Instance();
  if (audio && !voiceOver.empty()) audio->PlayVoiceOver(voiceOver, false, kWaitForOtherVoiceOver);
}

std::vector<DebugMetric> PosePresenceAggregator::GetDebugMetrics() {
  const auto text = [](float value) { return FixedText(value, 2); };
  // The body rules are what set this, so under a hand preset it shows as a dash. A passed
  // restriction clears it but not the two distances, which keep the numbers of the last conflict.
  const auto& conflict = conflictingRestriction_;
  return {
      {"PersonsVisible", NumberOfPersonsDetected},
      {"person id", currentPersonId_},
      {"Interference", std::string(EnumName(CurrentInterference))},
      {"Suggestion", std::string(EnumName(CurrentMoveSuggestion))},
      {"conflicting",
       conflict ? fmt::format("{} - {}", EnumName(conflict->landmark), EnumName(conflict->orientation)) : " - "},
      {"left right", fmt::format("{} - {}", text(leftConflictingDistance_), text(rightConflictingDistance_))},
      {"left right center", fmt::format("{} - {} - {}", text(normalizedLeftPosition_), text(normalizedRightPosition_),
                                        text(normalizedCenterPosition_))},
  };
}

}  // namespace orvessa::input
