/*
 * Builds the script of a timeline, keeping clips and signals sorted by time as they are added;
 * those with equal times stay in the order of adding.
 */
#include "platform/animation/timeline/timeline.h"

#include <algorithm>

namespace orvessa {

Timeline::Track& Timeline::Track::Add(float start, float duration, Polymorphic<TimelineClip> clip) {
  entries.insert(std::ranges::upper_bound(entries, start, {}, &Entry::start), {start, duration, std::move(clip)});
  return *this;
}

Timeline::Track& Timeline::AddTrack(Ref<Entity> binding) { return tracks.emplace_back(Track{binding}); }

Timeline& Timeline::AddSignal(float time, std::function<void()> action) {
  signals.insert(std::ranges::upper_bound(signals, time, {}, &Signal::time), {time, std::move(action)});
  return *this;
}

float Timeline::Duration() const {
  // Signals are sorted, so the last is the latest. Clips need a full scan: one at 0 lasting 5
  // seconds outlasts one at 3 lasting 1.
  float end = std::max(minDuration, signals.empty() ? 0 : signals.back().time);
  for (const Track& track : tracks) {
    for (const Entry& entry : track.entries) end = std::max(end, entry.start + entry.duration);
  }
  return end;
}

}  // namespace orvessa
