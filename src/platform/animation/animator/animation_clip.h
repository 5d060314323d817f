#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animator/animator_parameters.h"
#include "platform/animation/animator/figure_pose.h"
#include "platform/animation/tween/ease.h"

namespace orvessa {

/// The moment at which a clip is sampled.
struct ClipTime {
  float progress;  ///< 0..1 through the clip, or through the current loop.
  const AnimatorParameters& parameters;

  /// A sine with `cycles` periods a loop, shifted by `phase` periods.
  float Wave(float cycles = 1, float phase = 0) const;
};

/// A movement of a figure, written as key poses, swings and functions. What they do to a joint adds up.
///
///     const auto stride = FigurePose().Rotate("LeftLeg", {-30, 0, 0}).Rotate("RightLeg", {30, 0, 0});
///     auto walk = AnimationClip::Loop(0.8f).Key(0, stride).Key(0.4f, stride.Mirrored()).Swing("Head", {0, 4, 0});
///     auto flip = AnimationClip::Once(0.6f).Key(0.6f, FigurePose().Rotate("Hips", {360, 0, 0}), Ease::Linear);
class AnimationClip {
 public:
  using Procedure = std::function<void(FigurePose& pose, const ClipTime& time)>;
  struct TimedEvent {
    float progress;
    std::string name;
  };

  /// A clip that repeats; after its last key it moves on to its first.
  static AnimationClip Loop(float seconds);
  /// A clip that plays once and holds its end. Without a key at 0 it starts from the rest pose.
  static AnimationClip Once(float seconds);
  /// A still pose; cross-fading between two of these is often all the animation that is needed.
  static AnimationClip Still(FigurePose pose = {});
  /// A loop that mixes, in step, the two of `clips` (in rising order of value) around a float parameter's value.
  static AnimationClip Mix(float seconds, AnimationId parameter, std::vector<std::pair<float, AnimationClip>> clips);

  /// Reaches `pose` at `seconds`, coming from the key before with `ease`. Joints that it leaves out return to rest.
  AnimationClip& Key(float seconds, FigurePose pose, Ease ease = Ease::InOutSine);
  /// Keeps `pose` from one time to another.
  AnimationClip& Hold(float fromSeconds, float toSeconds, const FigurePose& pose, Ease ease = Ease::InOutSine);
  /// Adds `pose` throughout.
  AnimationClip& Over(FigurePose pose);
  /// Swings a joint by plus and minus `eulerDegrees`; `phase` and `cycles` as in `ClipTime::Wave`.
  AnimationClip& Swing(std::string joint, Vector3 eulerDegrees, float phase = 0, float cycles = 1);
  /// Moves a joint by plus and minus `offset`.
  AnimationClip& Bob(std::string joint, Vector3 offset, float phase = 0, float cycles = 1);
  /// Adds whatever `procedure` writes. It must not capture scene objects: clips are shared between animators.
  AnimationClip& Compute(Procedure procedure);
  /// Raises the animator's event `name` each time the clip passes `seconds`.
  AnimationClip& Event(float seconds, std::string name);
  /// The same movement for the other side of the body.
  AnimationClip Mirrored() const;

  float Length() const { return length_; }
  bool Loops() const { return loops_; }
  const std::vector<TimedEvent>& Events() const { return events_; }
  /// Adds the clip's pose at `time` to `pose`.
  void Sample(const ClipTime& time, FigurePose& pose) const;

 private:
  struct KeyPose {
    float progress;
    FigurePose pose;
    Ease ease;
  };

  AnimationClip(float seconds, bool loops);
  float ToProgress(float seconds) const;
  void SampleKeys(float progress, FigurePose& pose) const;

  float length_;
  bool loops_;
  std::vector<KeyPose> keys_;
  std::vector<Procedure> procedures_;
  std::vector<TimedEvent> events_;
};

}  // namespace orvessa
