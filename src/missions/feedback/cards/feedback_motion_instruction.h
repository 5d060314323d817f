#pragma once

#include "missions/feedback/motion_type.h"
#include "missions/feedback/objective_feedback.h"

namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::missions {

/// A card that closes when the player has performed a motion.
class FeedbackMotionInstruction : public ObjectiveFeedback {
 public:
  std::string motionInput;
  std::string secondaryMotionInput;  ///< Optional: must go on too, or may give the pulses too.
  bool considerHandedness = false;   ///< Takes the left twin of `motionInput` for the left hand.
  /// When the key is set, that switch chooses between the two inputs instead.
  std::string configurationKey, trueMotionInput, falseMotionInput;
  MotionType motionType = MotionType::OnGoing;
  Ref<player::PlayerCharacterController> characterController;  ///< The level's when empty.
  float timeToSuccess = 2;  ///< Seconds; for the accumulating types, the sum to pass.
  Vector3 vectorMask = Vector3::One(), vectorMin, vectorMax = Vector3::One();
  int pulsesToSuccess = 4;
  bool activateGameplayOnLastPulse = false;  ///< The last pulse is made in play.
  float valueMin = 0, valueMax = 1;
  bool resetOnFailure = true;

  void OnStart() override;
  void OnUpdate() override;
  bool MirrorAnimation() const override;

 protected:
  void OnPushedBack() override;
  using ObjectiveFeedback::PlayVoiceOver;
  void PlayVoiceOver(const std::string& key) override;

 private:
  std::string InputInUse() const;
  bool LegsAreFlipped() const;
  bool Accumulates() const;
  bool MotionHolds(const std::string& key) const;
  void CountTime(bool success);
  void Accumulate(float amount);
  void CountPulse(const std::string& key);

  int pulsesSeen_ = 0;
  float timeToClose_ = 0;  ///< Counts down; for the accumulating types it is the sum so far.
};

}  // namespace orvessa::missions
