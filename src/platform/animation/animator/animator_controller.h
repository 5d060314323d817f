#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animator/animation_clip.h"

namespace orvessa {

/// A test of one animator parameter; made by the `When` functions.
struct AnimatorCondition {
  enum class Test { Above, Below, Trigger };
  AnimationId parameter;
  Test test;
  float threshold;
};

namespace When {
inline AnimatorCondition True(AnimationId flag) { return {flag, AnimatorCondition::Test::Above, 0.5f}; }
inline AnimatorCondition False(AnimationId flag) { return {flag, AnimatorCondition::Test::Below, 0.5f}; }
inline AnimatorCondition Above(AnimationId number, float limit) {
  return {number, AnimatorCondition::Test::Above, limit};
}
inline AnimatorCondition Below(AnimationId number, float limit) {
  return {number, AnimatorCondition::Test::Below, limit};
}
/// The transition that it lets pass resets the trigger.
inline AnimatorCondition Triggered(AnimationId trigger) { return {trigger, AnimatorCondition::Test::Trigger, 0.5f}; }
}  // namespace When

/// The states of an animator and the ways between them. Read-only once built, so animators share it.
///
///     AnimatorController hero;
///     hero.AddState("Idle", Idle()).To("Walk", {When::Above("Speed", 0.1f)});
///     hero.AddState("Walk", Walk()).SpeedFrom("Speed").To("Idle", {When::Below("Speed", 0.1f)});
///     hero.AddState("Landing", Landing()).Then("Idle");
///     hero.AddLayer();
///     hero.AddState("HandsFree").To("Carry", {When::True("IsCarrying")});
///     hero.AddState("Carry", AnimationClip::Still(armsUp)).To("HandsFree", {When::False("IsCarrying")});
///     root.Add<Animator>().SetController(std::move(hero));
class AnimatorController {
 public:
  static constexpr float kDefaultFade = 0.2f;  ///< Seconds.

  struct Transition {
    std::string target;
    AnimationId targetId;
    std::vector<AnimatorCondition> conditions;  ///< All must hold.
    float fadeSeconds;
    bool waitsForEnd;
  };

  struct State {
    /// Fades to `target` as soon as all `conditions` hold. Earlier transitions win.
    State& To(std::string target, std::vector<AnimatorCondition> conditions, float fadeSeconds = kDefaultFade);
    /// Fades to `target` once the clip has played through and all `conditions` hold.
    State& Then(std::string target, float fadeSeconds = kDefaultFade, std::vector<AnimatorCondition> conditions = {});
    /// Plays the clip at `base` + `factor` times a float parameter, never backward.
    State& SpeedFrom(AnimationId parameter, float factor = 1, float base = 0);

    std::string name;
    AnimationId id;
    AnimationClip clip;
    std::vector<Transition> transitions = {};
    AnimationId speedParameter = {};
    float speedFactor = 0, baseSpeed = 1;
  };

  struct Layer {
    const State* Find(AnimationId state) const;

    std::deque<State> states;  ///< The layer starts in the first.
    std::vector<Transition> fromAnyState;
  };

  /// A controller that only plays `clip`, as the state "Default".
  static AnimatorController Playing(AnimationClip clip);
  /// A controller with the states "Off" and "On" that follows a bool parameter.
  static AnimatorController Switch(AnimationId flag, AnimationClip off, AnimationClip on,
                                   float fadeSeconds = kDefaultFade);

  /// Adds a state to the newest layer. The reference stays valid until the next layer is added.
  State& AddState(std::string name, AnimationClip clip = AnimationClip::Still());
  /// Fades from any state of the newest layer to `target` and stays there while the conditions hold; a trigger
  /// restarts it. Earlier ones win, and all win over the states' own transitions.
  void FromAny(std::string target, std::vector<AnimatorCondition> conditions, float fadeSeconds = kDefaultFade);
  /// Starts a further state machine, which overrides the ones before it in the joints that its clips drive.
  void AddLayer();

  /// Throws if a layer is empty or a transition leads to no state of its layer.
  void Validate() const;
  const std::vector<Layer>& Layers() const { return layers_; }

 private:
  std::vector<Layer> layers_{1};
};

}  // namespace orvessa
