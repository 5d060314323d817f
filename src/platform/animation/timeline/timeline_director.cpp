/*
 * Advances a timeline each frame and calls the hooks of the clips and signals it passes. Those
 * hooks may pause, stop, seek or replace the timeline while it is being walked. Each such call
 * raises a counter, and the walking loops compare it after every hook and give up once it has
 * changed.
 */
#include "platform/animation/timeline/timeline_director.h"

#include <algorithm>

namespace orvessa {
namespace {

using ClipHook = void (TimelineClip::*)(const ClipPlayback&);

void Call(ClipHook hook, const Timeline::Track& track, const Timeline::Entry& entry, double time) {
  // Clamped, so a clip that the frame overshot still gets its exact end.
  const ClipPlayback playback{Clamp(static_cast<float>(time) - entry.start, 0, entry.duration), entry.duration,
                              track.binding};
  Guarded("Timeline clip", [&] { ((*entry.clip).*hook)(playback); });
}

}  // namespace

TimelineDirector& TimelineDirector::SetTimeline(Timeline timeline) {
  Rewind();
  replaced_->push_back(std::exchange(timeline_, std::move(timeline)));
  return *this;
}

void TimelineDirector::Rebind(Ref<Entity> from, Ref<Entity> to) {
  // An empty `from` would otherwise match every unbound track.
  if (from == Ref<Entity>()) return;
  for (Timeline::Track& track : timeline_.tracks) {
    if (track.binding == from) track.binding = to;
  }
}

void TimelineDirector::Play() { state_ = State::Playing; }

void TimelineDirector::Pause() {
  if (!IsPlaying()) return;
  state_ = State::Paused;
  PauseClips();
}

void TimelineDirector::Stop() {
  const bool wasStopped = state_ == State::Stopped;
  Rewind();
  if (!wasStopped) onStopped.Notify();
}

void TimelineDirector::Seek(float time) {
  time_ = Clamp(time, 0, Duration());
  timeIsUnplayed_ = true;
  // Running clips are not paused here. The next stretch played continues those that contain the
  // new time and pauses the others.
  ++interruptions_;
}

void TimelineDirector::OnEnable() {
  Animated::OnEnable();
  if (playOnEnable) Play();
}

void TimelineDirector::OnDisable() {
  if (state_ != State::Stopped) Rewind();
}

void TimelineDirector::Animate() {
  replaced_->clear();
  if (!IsPlaying()) return;
  const double duration = Duration();
  const double to = time_ + (useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
  if (!PlayTo(std::min(to, duration), atEnd == AtEnd::Hold) || to < duration) return;
  if (atEnd == AtEnd::Stop) {
    Stop();
  } else if (atEnd == AtEnd::Loop && duration > 0) {
    // With a duration of 4, reaching 4.5 plays up to 4, then from 0 to 0.5. Seeking makes marks at
    // exactly 0 run again.
    Seek(0);
    PlayTo(std::fmod(to, duration), false);
  }
}

bool TimelineDirector::PlayTo(double to, bool holds) {
  // Stored before any hook runs, so that a seek from within a hook is not overwritten.
  const double from = std::exchange(time_, to);
  const bool includesFrom = std::exchange(timeIsUnplayed_, false);
  // Marks count after `from` and up to `to`, so one on a frame boundary runs once. Right after a
  // rewind or seek, `from` itself counts too.
  const auto passes = [&](double mark) { return mark <= to && (mark > from || (includesFrom && mark == from)); };
  const int interruptions = interruptions_;
  const double heldEnd = holds ? Duration() : -1;

  for (Timeline::Track& track : timeline_.tracks) {
    for (Timeline::Entry& entry : track.entries) {
      const double end = entry.start + entry.duration;
      const bool reached = entry.start <= to;
      const bool inside = reached && (to < end || end == heldEnd);
      const auto call = [&](ClipHook hook) {
        Call(hook, track, entry, to);
        return interruptions == interruptions_;
      };
      // The second half catches clips shorter than a frame: going from 1 to 1.1, a clip from 1.02
      // to 1.05 starts, gets its frame and is paused in one pass. `passes` adds clips of no length
      // at the starting time.
      if (!entry.running && (inside || (reached && (from < end || passes(entry.start))))) {
        entry.running = true;
        if (!call(&TimelineClip::OnStart)) return false;
      }
      if (!entry.running) continue;
      if (reached && !call(&TimelineClip::OnFrame)) return false;
      // Cleared before `OnPause`, so that a hook which stops the director does not get the same
      // call twice.
      entry.running = inside;
      if (!inside && !call(&TimelineClip::OnPause)) return false;
    }
  }
  for (const Timeline::Signal& signal : timeline_.signals) {
    if (passes(signal.time)) Guarded("Timeline signal", signal.action);
    if (interruptions != interruptions_) return false;
  }
  return true;
}

void TimelineDirector::PauseClips() {
  const int interruptions = ++interruptions_;
  for (Timeline::Track& track : timeline_.tracks) {
    for (Timeline::Entry& entry : track.entries) {
      if (std::exchange(entry.running, false)) Call(&TimelineClip::OnPause, track, entry, time_);
      if (interruptions != interruptions_) return;
    }
  }
}

void TimelineDirector::Rewind() {
  state_ = State::Stopped;
  PauseClips();
  // Reset after the clips are paused, since their hooks are told the time at which they stopped.
  time_ = 0;
  timeIsUnplayed_ = true;
}

}  // namespace orvessa
