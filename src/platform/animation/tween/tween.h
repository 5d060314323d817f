#pragma once

#include <functional>
#include <memory>

#include "platform/animation/tween/ease.h"
#include "platform/core/wait.h"
#include "platform/scene/ref.h"

namespace orvessa {

struct TweenState;

/// The object or component that a tween belongs to. The tween ends silently when its target is destroyed, so its
/// callbacks may capture the target's `this`. It keeps running while the target is inactive.
class TweenTarget {
 public:
  TweenTarget(Entity& target) : target_(target) {}
  template <class T>
  TweenTarget(const Ref<T>& target) : target_(*target) {}

  bool IsAlive() const { return static_cast<bool>(target_); }
  bool operator==(const TweenTarget&) const = default;

 private:
  Ref<Entity> target_;
};

enum class LoopType { Restart, Yoyo };
constexpr int kLoopForever = -1;

/// A handle to an animation that starts by itself in the next tween pass; see tweens.h for the ways to make one.
/// Dropping the handle does not stop it. A handle that is empty, or whose tween has ended, ignores every call.
class Tween {
 public:
  Tween() = default;

  /// A tween that calls `apply` with its eased progress, and `begin` (optional) once before the first time.
  static Tween Custom(TweenTarget target, float seconds, std::function<void(float)> apply,
                      std::function<void()> begin = {});

  Tween WithEase(Ease ease) const;
  Tween WithDelay(float seconds) const;
  /// `count` runs in all, or `kLoopForever`; a yoyo's way back counts as one.
  Tween WithLoops(int count, LoopType type = LoopType::Restart) const;
  /// Runs on real time, so also while the game is paused. A step of a sequence follows the sequence's clock.
  Tween WithUnscaledTime(bool unscaled = true) const;
  /// Each replaces the callback set before. `OnComplete` does not run for a killed tween.
  Tween OnStart(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  Tween OnComplete(std::function<void()> callback) const;

  /// Stops it where it is.
  void Kill() const;
  /// Jumps to the end now and runs the callbacks on the way. Does nothing to an endless tween.
  void Complete() const;
  void SetPaused(bool paused) const;

  /// Neither completed nor killed.
  bool IsActive() const;
  /// `co_await tween.Ended()` goes on once it has completed or been killed.
  Wait Ended() const;
  /// Seconds with delay and loops; 0 once it has ended.
  float Duration() const;

 protected:
  explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}

 private:
  friend class Sequence;
  std::weak_ptr<TweenState> state_;
};

/// Tweens, pauses and callbacks on one time line. Its own ease, linear by default, bends that whole line. Set a
/// step's delay and loops before adding it, and the sequence's options after the last step:
///
///     fade_ = Sequence(*this).Append(TweenScale(card, 1, 0.3f)).AppendInterval(2).AppendCallback([this] { Hide(); });
class Sequence : public Tween {
 public:
  /// An empty handle.
  Sequence() = default;
  /// Starts a sequence, to be filled before the next tween pass.
  explicit Sequence(TweenTarget target);

  /// Starts `step` when everything so far has ended. An empty handle adds nothing; an endless step throws.
  Sequence Append(const Tween& step) const;
  /// Starts `step` together with the step appended last.
  Sequence Join(const Tween& step) const;
  Sequence Insert(float atSeconds, const Tween& step) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

/// Kills the tweens of exactly this target, steps of sequences included.
void KillTweens(TweenTarget target);
/// Whether the target has an active tween.
bool IsTweening(TweenTarget target);

}  // namespace orvessa
