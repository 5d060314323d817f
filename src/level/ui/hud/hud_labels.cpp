/*
 * Turns times, scores, messages and item counts into text. The message label is a small state
 * machine: Show and Hide set a target alpha and a state, and OnFrame moves alpha there, settles
 * the state and calls Hide when the timer ends. The item counter asks the collectables controller
 * each frame and fades with the amount.
 */
#include "level/ui/hud/hud_labels.h"

#include <cmath>

#include "catalog/localization/localized_tmp_extension.h"
#include "player/core/collectables_controller.h"
#include "world/objects/collectables/collectable_mineral.h"

namespace orvessa::level {
namespace {

constexpr float kCounterFadeRate = 5;  ///< Per second.

}  // namespace

std::string ClockText(float seconds) {
  constexpr float kHour = 3600;
  // Full hours and fractions are dropped: 3725.9 leaves 125, so 02:05. Negative, infinite and NaN
  // input gives 00:00, as casting the last two to int is undefined.
  const int whole = seconds > 0 && std::isfinite(seconds) ? static_cast<int>(std::fmod(seconds, kHour)) : 0;
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void TimerComponent::SetTimer(float seconds) {
  if (!label_) label_ = Object().FindInChildren<Text>(Inactive::Include);
  label_->SetText(ClockText(seconds));
}

void TimerComponent::OnFrame() {
  if (mode != Mode::AutoCountUp) return;
  elapsedTime += Time::Delta();
  SetTimer(elapsedTime);
}

void ScoreLabel::SetScore(int score) {
  score_ = score;
  SetText(std::to_string(score));
}

void InteractionLabel::OnCreate() {
  group_ = Object().GetOrAdd<CanvasGroup>();
  if (autoHide) group_->alpha = 0;
}

void InteractionLabel::SetText(std::string_view value) {
  // Or the last key's text would come back the next time that the label is activated.
  if (const auto localized = label->Object().Find<catalog::LocalizedTMPExtension>()) localized->localizationKey.clear();
  label->SetText(value);
}

void InteractionLabel::SetKey(std::string_view key) { catalog::LocalizedTMPExtension::LocalizeTMP(label, key); }

void InteractionLabel::Show(float time) {
  targetAlpha_ = 1;
  // The time includes the one-second fade-in: from transparent, Show(3) is opaque at 1, turns back
  // at 3 and is gone at 4.
  timer_.emplace(time);
  state_ = State::Show;
}

void InteractionLabel::Hide() {
  timer_.reset();
  targetAlpha_ = 0;
  state_ = State::Hide;
}

void InteractionLabel::OnFrame() {
  if (state_ == State::Show || state_ == State::Hide) {
    group_->alpha = MoveTowards(group_->alpha, targetAlpha_, Time::Delta());
    // Exact equality works as MoveTowards stops at the target.
    if (group_->alpha == targetAlpha_) state_ = state_ == State::Show ? State::Presented : State::Hidden;
  }
  if (!timer_) return;
  timer_->TickTime(Time::Delta());
  if (timer_->IsFinished()) Hide();
}

void ItemCounterUIController::OnCreate() {
  canvasGroup_ = Object().GetOrAdd<CanvasGroup>();
  canvasGroup_->alpha = 0;
}

int ItemCounterUIController::Amount() const {
  switch (type) {
    case CounterType::Minerals:
      return controller->GetCollectableAmount(typeid(world::CollectableMineral));
    case CounterType::SpaceGlow:
      return controller->GetCollectableAmount(typeid(world::CollectableSpaceGlow));
  }
  throw std::out_of_range("Unknown counter type");
}

void ItemCounterUIController::OnFrame() {
  const int amount = Amount();
  counter->SetText(fmt::format("x{}", amount));
  // Closes a share of the remaining gap each frame: a tenth with 0.02 s frames, so 0, 0.1, 0.19,
  // slowing as it nears.
  canvasGroup_->alpha += ((amount >= 1 ? 1.0f : 0.0f) - canvasGroup_->alpha) * Time::Delta() * kCounterFadeRate;
}

}  // namespace orvessa::level
