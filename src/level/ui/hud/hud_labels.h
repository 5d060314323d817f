#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics/text.h"
#include "util/countdown_controller.h"

namespace orvessa::player {
class CollectablesController;
}

namespace orvessa::level {

/// "mm:ss"; hours are left out.
std::string ClockText(float seconds);

/// A clock in the first text below its object.
class TimerComponent : public Component {
 public:
  enum class Mode { Manual, AutoCountUp };

  float elapsedTime = 0;  ///< Seconds counted in `AutoCountUp` mode.
  Mode mode = Mode::Manual;

  void SetTimer(float seconds);

 private:
  void OnFrame() override;

  Ref<Text> label_;
};

class ScoreLabel : public Component {
 public:
  Ref<Text> label;

  /// The last value given to `SetScore`.
  int Score() const { return score_; }
  void SetScore(int score);
  void SetText(std::string_view text) { label->SetText(text); }

 private:
  int score_ = 0;
};

/// A message that fades in for a while. Whoever uses it also activates its object.
class InteractionLabel : public Component {
 public:
  enum class State { Hidden, Show, Presented, Hide };

  Ref<Text> label;
  bool autoHide = false;  ///< Starts transparent.

  void SetText(std::string_view value);
  void SetKey(std::string_view key);
  /// Fades in, and out again after so many seconds.
  void Show(float time);
  void Hide();
  State CurrentState() const { return state_; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  float targetAlpha_ = 0;
  std::optional<util::CountdownController> timer_;
  State state_ = State::Hidden;
  Ref<CanvasGroup> group_;
};

/// How many items of one class the player has collected; invisible while there are none.
class ItemCounterUIController : public Component {
 public:
  enum class CounterType { Minerals, SpaceGlow };

  Ref<Text> counter;
  CounterType type = CounterType::Minerals;
  Ref<player::CollectablesController> controller;

 private:
  void OnCreate() override;
  void OnFrame() override;

  int Amount() const;

  Ref<CanvasGroup> canvasGroup_;
};

}  // namespace orvessa::level
