#pragma once

#include "missions/feedback/objective_feedback.h"

namespace orvessa::input {
class PoseFPSValidator;
}
namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::missions {

/// A card that closes when the player has turned far enough, to either side.
class FeedbackTurnInstruction : public ObjectiveFeedback {
 public:
  int closeAfterDegrees = 180;                                 ///< The sum of every frame's "Turn" input.
  Ref<player::PlayerCharacterController> characterController;  ///< The level's when empty.

  void OnUpdate() override;
  bool MirrorAnimation() const override;

 private:
  float turnedAcc_ = 0;
};

/// A card that closes a fixed time after its objective's start, and is met then even if it never showed.
class FeedbackDurationBasedInstruction : public ObjectiveFeedback {
 public:
  float duration = 2;  ///< Seconds.

  void OnUpdate() override;
  bool IsMet() override { return completed_; }

 private:
  float elapsedTime_ = 0;
  bool completed_ = false;
};

/// Warns that the device sees too few poses a second to play.
class FeedbackLowFPS : public ObjectiveFeedback {
 public:
  Ref<input::PoseFPSValidator> poseFPSValidator;  ///< The scene's when empty.

  FeedbackLowFPS();

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace orvessa::missions
