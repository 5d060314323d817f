/*
 * Polls the player's points each frame and, when they differ from the last target, starts a timed
 * count towards them with a pulse and a fitting colour. The number shown is worked out anew each
 * frame from the old score, the new score and the elapsed time.
 */
#include "level/ui/feedback/score_ui_controller.h"

#include "level/session/level_tags.h"
#include "platform/animation/animator/animator.h"
#include "player/core/player_character_controller.h"

namespace orvessa::level {
namespace {

constexpr AnimationId kPump = "Pump";
constexpr float kFadeRate = 5;  ///< Per second.

}  // namespace

void ScoreUIController::OnCreate() {
  canvasGroup_ = Object().GetOrAdd<CanvasGroup>();
  canvasGroup_->alpha = hideIfZero ? 0 : 1;
}

void ScoreUIController::OnFrame() {
  // Clears the flag set on an earlier frame; this must come before `CountTo`, which may raise it
  // again.
  if (!std::exchange(isPumping_, false) && animator) animator->SetBool(kPump, false);
  if (const int points = controller->GetPoints(); points != currentScore_) CountTo(points);

  elapsedTime_ += Time::Delta();
  const float t = animationTime > 0 ? Clamp01(elapsedTime_ / animationTime) : 1;
  // Halfway from 10 to 15 gives 12.5, shown as 12; the target itself appears once `t` is 1.
  const int shown = static_cast<int>(static_cast<float>(oldScore_) + t * static_cast<float>(currentScore_ - oldScore_));
  counter->SetText(std::to_string(shown));
  if (hideIfZero) {
    canvasGroup_->alpha += ((shown >= 1 ? 1.0f : 0.0f) - canvasGroup_->alpha) * Time::Delta() * kFadeRate;
  }
}

void ScoreUIController::CountTo(int points) {
  oldScore_ = std::exchange(currentScore_, points);
  elapsedTime_ = 0;
  if (animator) {
    animator->SetBool(kPump, true);
    isPumping_ = true;
  }
  const auto* maximum = LevelTags::Container().GetTag<LevelMaxScoreTag>();
  counter->color = maximum && points >= maximum->MaxScore() ? maxScoreColor : normalScoreColor;
}

}  // namespace orvessa::level
