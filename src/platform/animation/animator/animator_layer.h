#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator/animator_controller.h"

namespace orvessa {

/// One running state machine of an animator: which states play, how far and how strongly. It needs no scene.
class AnimatorLayer {
 public:
  struct Playing {
    /// 0..1 within the clip.
    float Progress() const;

    const AnimatorController::State* state;
    double time = 0;  ///< In clip lengths since the state began.
    float weight = 1;
    bool isNew = true;
  };
  /// What happened during one `Advance`.
  struct Notices {
    std::vector<std::string> events;
    std::vector<std::string> endedStates;
  };

  /// Starts in the first state of `layer`, which must outlive this.
  explicit AnimatorLayer(const AnimatorController::Layer& layer);

  /// Makes `state` current at `startTime` (in clip lengths). A fade in progress continues from the mixed pose.
  void Enter(const AnimatorController::State& state, float fadeSeconds, float startTime = 0, float fadeProgress = 0);
  /// Takes at most one transition, then lets `seconds` pass.
  void Advance(float seconds, AnimatorParameters& parameters, Notices& notices);

  const AnimatorController::Layer& Definition() const { return *layer_; }
  const Playing& Current() const { return playing_.back(); }
  /// The states being faded out, then the current one. The weights add up to 1.
  const std::vector<Playing>& Mix() const { return playing_; }

 private:
  void TakeTransition(AnimatorParameters& parameters);
  void SetCurrentWeight(float weight);

  const AnimatorController::Layer* layer_;
  std::vector<Playing> playing_;
  float fadeSeconds_ = 0;
};

}  // namespace orvessa
