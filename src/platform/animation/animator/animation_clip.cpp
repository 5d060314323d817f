/*
 * Builds clips from key poses, procedures and timed events, and samples them into a pose. Times
 * are stored as progress, 0 to 1 of the length, and keys stay sorted by it, which the search in
 * `SampleKeys` relies on. Swings, constant poses, mixes and mirrored clips are all procedures,
 * which run after the keys in the order they were added.
 */
#include "platform/animation/animator/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <stdexcept>

namespace orvessa {

float ClipTime::Wave(float cycles, float phase) const { return std::sin((progress * cycles + phase) * 2 * kPi); }

AnimationClip::AnimationClip(float seconds, bool loops) : length_(seconds), loops_(loops) {
  // Written as a negation so that not-a-number is refused too.
  if (!(seconds > 0)) throw std::invalid_argument("AnimationClip: the length must be above zero");
}

AnimationClip AnimationClip::Loop(float seconds) { return {seconds, true}; }

AnimationClip AnimationClip::Once(float seconds) { return {seconds, false}; }

// The pose is constant, so the one second matters only where something counts in clip lengths,
// such as `Animator::CrossFade`.
AnimationClip AnimationClip::Still(FigurePose pose) { return Loop(1).Over(std::move(pose)); }

AnimationClip AnimationClip::Mix(float seconds, AnimationId parameter,
                                 std::vector<std::pair<float, AnimationClip>> clips) {
  if (clips.size() < 2) throw std::invalid_argument("AnimationClip: a mix needs two clips or more");
  // The clips are sampled at the progress of the mix, which keeps them in step; their own lengths
  // and events play no part.
  return Loop(seconds).Compute([parameter, clips = std::move(clips)](FigurePose& pose, const ClipTime& time) {
    const float value = time.parameters.Get(parameter);
    // Leaving the first and last clip out of the search keeps `upper - 1` valid and makes the last
    // clip the fallback. With clips at 0, 1 and 3, a value of 2 picks 1 and 3 and blends by (2 -
    // 1) / 2 = 0.5; a value of 5 picks the same two, clamped to 1.
    const auto upper =
        std::find_if(clips.begin() + 1, clips.end() - 1, [value](const auto& clip) { return clip.first >= value; });
    const auto lower = upper - 1;
    FigurePose from, to;
    lower->second.Sample(time, from);
    upper->second.Sample(time, to);
    const float span = upper->first - lower->first;
    pose.AddBlend(from, to, span > 0 ? std::clamp((value - lower->first) / span, 0.0f, 1.0f) : 1);
  });
}

AnimationClip& AnimationClip::Key(float seconds, FigurePose pose, Ease ease) {
  const float progress = ToProgress(seconds);
  // A key goes behind those at the same progress, so two keys at one time keep their order of
  // calls and make the pose jump from the first to the second.
  keys_.insert(std::ranges::upper_bound(keys_, progress, {}, &KeyPose::progress), {progress, std::move(pose), ease});
  return *this;
}

AnimationClip& AnimationClip::Hold(float fromSeconds, float toSeconds, const FigurePose& pose, Ease ease) {
  // `ease` shapes the way into the hold; between the two equal keys nothing moves.
  return Key(fromSeconds, pose, ease).Key(toSeconds, pose);
}

AnimationClip& AnimationClip::Over(FigurePose pose) {
  return Compute([base = std::move(pose)](FigurePose& result, const ClipTime&) { result.Add(base); });
}

AnimationClip& AnimationClip::Swing(std::string joint, Vector3 eulerDegrees, float phase, float cycles) {
  return Compute(
      [=](FigurePose& pose, const ClipTime& time) { pose.Rotate(joint, eulerDegrees * time.Wave(cycles, phase)); });
}

AnimationClip& AnimationClip::Bob(std::string joint, Vector3 offset, float phase, float cycles) {
  return Compute([=](FigurePose& pose, const ClipTime& time) { pose.Move(joint, offset * time.Wave(cycles, phase)); });
}

AnimationClip& AnimationClip::Compute(Procedure procedure) {
  procedures_.push_back(std::move(procedure));
  return *this;
}

AnimationClip& AnimationClip::Event(float seconds, std::string name) {
  const float progress = ToProgress(seconds);
  events_.insert(std::ranges::upper_bound(events_, progress, {}, &TimedEvent::progress), {progress, std::move(name)});
  return *this;
}

AnimationClip AnimationClip::Mirrored() const {
  AnimationClip mirrored(length_, loops_);
  mirrored.events_ = events_;
  // The procedure owns a copy, so later changes to the original do not reach the mirrored clip. It
  // samples into a pose of its own because mirroring `pose` itself would also flip what others
  // have added to it.
  return mirrored.Compute([original = *this](FigurePose& pose, const ClipTime& time) {
    FigurePose sampled;
    original.Sample(time, sampled);
    pose.Add(sampled.Mirrored());
  });
}

void AnimationClip::Sample(const ClipTime& time, FigurePose& pose) const {
  if (!keys_.empty()) SampleKeys(time.progress, pose);
  for (const Procedure& procedure : procedures_) procedure(pose, time);
}

float AnimationClip::ToProgress(float seconds) const {
  // The margin forgives rounding: a clip of 0.8 s takes times up to 0.80008 s, which the `min`
  // below brings back to 1. Not-a-number fails the test and throws.
  if (!(seconds >= 0 && seconds <= length_ * 1.0001f)) {
    throw std::out_of_range(fmt::format("AnimationClip: {} s lies outside a clip of {} s", seconds, length_));
  }
  return std::min(seconds / length_, 1.0f);
}

void AnimationClip::SampleKeys(float progress, FigurePose& pose) const {
  const auto blend = [&](const FigurePose& from, float fromProgress, const KeyPose& to, float toProgress) {
    const float span = toProgress - fromProgress;
    pose.AddBlend(from, to.pose, span > 0 ? Eased(to.ease, (progress - fromProgress) / span) : 1);
  };
  const KeyPose& first = keys_.front();
  const KeyPose& last = keys_.back();
  // Finds the first key strictly after `progress`; a key exactly at `progress` is therefore the
  // one to start from.
  const auto next = std::ranges::upper_bound(keys_, progress, {}, &KeyPose::progress);
  if (next == keys_.begin()) {
    // Before its first key a loop comes from its last, placed one loop earlier. With keys at 0.25
    // and 0.75, progress 0.1 lies (0.1 + 0.25) / 0.5 = 0.7 of the way from -0.25 to 0.25.
    loops_ ? blend(last.pose, last.progress - 1, first, first.progress) : blend({}, 0, first, first.progress);
  } else if (next != keys_.end()) {
    blend(next[-1].pose, next[-1].progress, *next, next->progress);
  } else if (loops_) {
    blend(last.pose, last.progress, first, first.progress + 1);
  } else {
    pose.Add(last.pose);
  }
}

}  // namespace orvessa
