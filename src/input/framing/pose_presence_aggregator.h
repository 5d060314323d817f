#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/consumers/tavrin_behaviour.h"
#include "input/debug/debug_metric.h"
#include "input/framing/framing_types.h"
#include "input/framing/screen_margins.h"
#include "input/guidelines/guideline_options.h"
#include "level/audio/sound_chance.h"
#include "pose/landmarks/landmark_definition.h"

namespace orvessa::pose {
class BodyPose;
class HandPose;
class LandmarksContainer;
}  // namespace orvessa::pose

namespace orvessa::input {

/// Judges from each body or hand result whether the player is framed as the level needs, and what would help. It shows
/// nothing and never stops the game: others read its verdicts and ask it to speak. A level has at most one.
class PosePresenceAggregator : public engine::TavrinBehaviour, public DebugDataProvider {
 public:
  using Preset = FramingPreset;
  using MoveSuggestion = input::MoveSuggestion;
  using InterferenceClass = input::InterferenceClass;
  using Orientation = BorderOrientation;
  using MinDistance = input::MinDistance;

  static constexpr float MIN_SCORE_FOR_POSITION = -1;
  static constexpr float MIN_SCORE_FOR_HAND = 0.1f;

  Preset preset = Preset::Custom;
  /// These three count results in a row.
  int minNumbersForMultiPerson = 5;
  int minNumberOfMatchesForMatching = 5;
  int minNumberOfNonMatchesForNotMatching = 10;
  float warnOnCenterPosition = 0.32f;  ///< Width of the off-centre band at each side, as a share of the screen's.
  float centerOffset = 0;  ///< Shifts that band and the distances. For a body, its sign follows the player's hand.
  CameraGuidelineType cardGuidelineType = CameraGuidelineType::Default;
  /// Which of these are active is read once, at creation.
  MinDistance shouldersSide, shouldersTopBottom, hipsSide, hipsTopBottom, anklesSide, anklesTopBottom;
  MinDistance handSide, handTopBottom;
  float maxAngleAwayFromPhone = 40;  ///< Degrees between the palm and the lens.
  float handMaxDistance = 1.5f;      ///< Metres.

  float chanceOfGenericVoiceOver = 0.15f;
  std::vector<std::string> moveLeftVoiceOvers{"guidance/move_left"};
  std::vector<std::string> moveRightVoiceOvers{"guidance/move_right"};
  std::vector<std::string> moveBackVoiceOvers{"guidance/instruction_step_back", "guidance/move_back"};
  std::vector<std::string> noPosesFoundVoiceOvers{"guidance/instruction_full_view"};
  std::vector<std::string> genericVoiceOvers;
  std::vector<std::string> graceVoiceOvers{"guidance/keep_in_center"};
  std::vector<std::string> moveCloserVoiceOvers{"guidance/instruction_field_of_view_hand_far"};
  std::vector<std::string> rotateHandVoiceOvers{"guidance/instruction_field_of_view_wrong_hand_position"};
  std::vector<std::string> switchHandVoiceOvers{"guidance/instruction_field_of_view_wrong_hand"};
  std::vector<std::string> towHandsWarningVoiceOvers{"guidance/instruction_field_of_view_wrong_hand"};

  MoveSuggestion CurrentMoveSuggestion = MoveSuggestion::None;
  int NumberOfPersonsDetected = 0;
  InterferenceClass CurrentInterference = InterferenceClass::Green;

  /// Empty while the scene has none.
  static Ref<PosePresenceAggregator> Instance();

  /// The main verdict: the player is framed.
  bool IsMatching() const { return isMatching_; }
  /// The verdict before the latest result.
  bool WasMatching() const { return wasMatching_; }
  /// A body is seen at all; under a hand preset, the hand is framed. Slower to change than the main verdict.
  bool IsVisible() const { return isVisible_; }
  bool HasCenter() const { return hasLeft_ && hasRight_; }

  /// Speaks the current suggestion, or by chance a generic hint.
  void PlaySuggestionAudio();
  /// Asks the player to keep to the centre, if any suggestion stands.
  void PlayGraceSuggestionAudio();
  /// Does nothing for an empty key.
  virtual void PlayVoiceOver(const std::string& voiceOver);

  std::vector<engine::MessageType> RequestedEvents() override;
  void OnPublicEvent(const engine::PublicEvent& event) override;
  std::vector<DebugMetric> GetDebugMetrics() override;

 protected:
  void DoOnAwake() override;

 private:
  struct Restriction {
    pose::LandmarkDefinition landmark;  ///< For a body, the left one of a pair.
    MinDistance PosePresenceAggregator::* minDistanceToSide;
    Orientation orientation;
  };
  using HandGroup = std::vector<Restriction>;

  /// One of these, drawn by the judge's own chance; nothing for an empty list.
  void SpeakOneOf(const std::vector<std::string>& voiceOvers);
  void UpdateMatchVerdict(bool isMatching);
  void UpdateVisibilityVerdict(bool isVisible);
  BorderRoom DistanceToSide(const Restriction& restriction, pose::LandmarkDefinition landmark,
                            const pose::LandmarksContainer& imagePose, const CameraImageConfig& image) const;

  // In body_framing.cpp.
  void BuildBodyRestrictions();
  void JudgeBody(const engine::KeyPointPose2dResult& result);
  void CountPersons(int count);
  bool CheckPose(const engine::KeyPointPose2dResult& result);
  void LocateCenter(const pose::BodyPose& imagePose, const CameraImageConfig& image);
  bool CheckRestrictionLeftRight(const Restriction& restriction, const pose::BodyPose& imagePose,
                                 const CameraImageConfig& image);
  MoveSuggestion SidewaysSuggestion() const;
  void JudgeInterference(const engine::MultiPoseInterferenceIndicatorResult& result);

  // In hand_framing.cpp.
  void BuildHandRestrictions();
  void JudgeHand(const engine::HandPoseResult& result);
  void JudgeHandPresence(const engine::HandPoseResult& result);
  bool CheckHand(const engine::HandPoseResult& result);
  bool CheckHandRestriction(const HandGroup& group, const pose::HandPose& imageHand, const CameraImageConfig& image);

  bool isMatching_ = false, wasMatching_ = false, isVisible_ = false;
  int minCountForSwitch_ = 0, minCountForVisibilitySwitch_ = 0, minCountForMultiPerson_ = 0;
  bool useLeftHand_ = false;
  std::vector<Restriction> bodyRestrictions_;
  std::vector<HandGroup> handRestrictions_;  ///< Of the configured hand: no other gets as far as these.

  int currentPersonId_ = -1;
  bool hasLeft_ = false, hasRight_ = false;
  float normalizedLeftPosition_ = 0, normalizedRightPosition_ = 0, normalizedCenterPosition_ = 0;
  std::optional<Restriction> conflictingRestriction_;
  float leftConflictingDistance_ = 0, rightConflictingDistance_ = 0;
  /// Seeded from the sounds' chance, so that neither making the judge nor its speaking moves the game's sequence.
  RandomSource random_{level::SoundChance().Next()};
};

}  // namespace orvessa::input
