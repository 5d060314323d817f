#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/animation/polymorphic.h"
#include "platform/scene/scene_object.h"

namespace orvessa {

/// Where a clip of a timeline stands.
struct ClipPlayback {
  float time = 0;  ///< Seconds since the clip's start.
  float duration = 0;
  Ref<Entity> binding;  ///< The track's object or component; may be empty.

  float Progress() const { return duration > 0 ? Clamp01(time / duration) : 1; }
  /// The binding if it is a `T`, such as `SceneObject` or `Animator`.
  template <class T>
  Ref<T> Bound() const {
    return binding.As<T>();
  }
};

/// What happens during a stretch of a timeline. Subclasses must be copyable; see timeline_clips.h for common ones.
class TimelineClip {
 public:
  virtual ~TimelineClip() = default;

  /// Playback entered the clip, or resumed within it.
  virtual void OnStart(const ClipPlayback& playback) {}
  /// Each frame within the clip, and once at its very end, however short it is.
  virtual void OnFrame(const ClipPlayback& playback) {}
  /// Playback left the clip, paused or stopped.
  virtual void OnPause(const ClipPlayback& playback) {}
};

/// A cut-scene's script: tracks of clips, and signals. A `TimelineDirector` plays a copy of it.
///
///     Timeline launch;
///     launch.AddTrack(ship).Add(0, 3, MoveClip({0, 0, 0}, {0, 80, 0}, Ease::InCubic));
///     launch.AddTrack(flames).Add(0.5f, 2.5f, ActivationClip());
///     launch.AddSignal(2, [scene = Ref(helper)] { scene->OnTimelineSignal(); });
struct Timeline {
  struct Entry {
    float start, duration;
    Polymorphic<TimelineClip> clip;
    bool running = false;
  };
  struct Track {
    Track& Add(float start, float duration, Polymorphic<TimelineClip> clip);

    Ref<Entity> binding;
    std::vector<Entry> entries;
  };
  struct Signal {
    float time;
    std::function<void()> action;
  };

  /// Tracks play in the order they were added. The reference stays valid.
  Track& AddTrack(Ref<Entity> binding = {});
  /// Runs when playback passes `time`; seeking over it does not count.
  Timeline& AddSignal(float time, std::function<void()> action);
  /// Until the last clip or signal, and at least `minDuration`.
  float Duration() const;

  std::deque<Track> tracks;
  std::vector<Signal> signals;  ///< By time.
  float minDuration = 0;
};

}  // namespace orvessa
