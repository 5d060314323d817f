#pragma once

#include "platform/animation/animated.h"
#include "platform/animation/timeline/timeline.h"

namespace orvessa {

/// Plays a `Timeline`. Clips and signals run in the animation phase and may call anything here.
class TimelineDirector : public Animated {
 public:
  enum class AtEnd {
    Stop,
    Hold,  ///< Keeps playing the last frame.
    Loop,
  };

  AtEnd atEnd = AtEnd::Stop;
  bool playOnEnable = false;
  bool useUnscaledTime = false;
  /// The timeline ran out, or `Stop` ended it. Disabling the director ends it without this.
  Notification<> onStopped;

  TimelineDirector() : Animated(AnimationStage::Timelines) {}

  /// Ends what is playing, without `onStopped`.
  TimelineDirector& SetTimeline(Timeline timeline);
  /// Points every track that is bound to `from` at `to`.
  void Rebind(Ref<Entity> from, Ref<Entity> to);

  /// From the current time. On an inactive object, playback begins with its activation.
  void Play();
  void Pause();
  /// Also takes the time back to 0.
  void Stop();
  bool IsPlaying() const { return state_ == State::Playing; }

  float CurrentTime() const { return static_cast<float>(time_); }
  /// Clips and signals that are jumped over do not run. Takes effect with the next frame played.
  void Seek(float time);
  float Duration() const { return timeline_.Duration(); }

 private:
  enum class State { Stopped, Playing, Paused };

  void OnEnable() override;
  void OnDisable() override;
  void Animate() override;
  /// Plays the stretch up to `to`. False if a clip or signal took over the playback meanwhile.
  bool PlayTo(double to, bool holds);
  void PauseClips();
  void Rewind();

  Timeline timeline_;
  RuntimeOnly<std::deque<Timeline>>
      replaced_;  ///< Kept until the frame's work is done: one of their clips may be running.
  State state_ = State::Stopped;
  double time_ = 0;
  bool timeIsUnplayed_ = true;  ///< What lies exactly at `time_` has yet to run.
  int interruptions_ = 0;
};

}  // namespace orvessa
