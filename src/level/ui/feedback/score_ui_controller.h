#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/text.h"

namespace orvessa {
class Animator;
}
namespace orvessa::player {
class PlayerCharacterController;
}

namespace orvessa::level {

/// The running score: counts to the player's points, and pulses when they change.
class ScoreUIController : public Component {
 public:
  Ref<Text> counter;
  Ref<player::PlayerCharacterController> controller;
  Ref<Animator> animator;  ///< Optional; has the flag "Pump".
  Color maxScoreColor;     ///< Once the level's maximum is reached.
  Color normalScoreColor = Color::White();
  bool hideIfZero = false;
  float animationTime = 1;  ///< Seconds of one count.

 private:
  void OnCreate() override;
  void OnFrame() override;

  void CountTo(int points);

  Ref<CanvasGroup> canvasGroup_;
  int oldScore_ = 0, currentScore_ = 0;
  float elapsedTime_ = 0;
  bool isPumping_ = false;
};

}  // namespace orvessa::level
