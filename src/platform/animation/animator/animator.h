#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/animation/animator/animator_layer.h"
#include "platform/animation/animator/figure_binding.h"

namespace orvessa {

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

/// Poses the objects below it by an `AnimatorController`. Parameters read back, with or without a controller, and are
/// kept when the controller is swapped. Deactivating the object takes the states back to their beginning.
class Animator : public Animated {
 public:
  static constexpr int kAnyLayer = -1;

  float speed = 1;
  bool useUnscaledTime = false;
  /// A clip passed one of its events. The name is also sent to this object's `OnMessage` hooks.
  Notification<const std::string&> onEvent;
  /// The named state's clip, which does not loop, has reached its end.
  Notification<const std::string&> onStateEnded;

  Animator() : Animated(AnimationStage::Animators) {}

  static constexpr int StringToHash(std::string_view name) { return AnimationId(name).hash; }

  const AnimatorControllerRef& Controller() const { return controller_; }
  /// Puts the figure to rest and starts the controller's first states. Null stops animating; a faulty one throws.
  Animator& SetController(AnimatorControllerRef controller);
  Animator& SetController(AnimatorController controller);
  /// Looks the joints up again, after the model below was replaced.
  void Rebind();

  bool GetBool(AnimationId id) const { return parameters_.Get(id) != 0; }
  void SetBool(AnimationId id, bool value) { parameters_.Set(id, value ? 1 : 0); }
  float GetFloat(AnimationId id) const { return parameters_.Get(id); }
  void SetFloat(AnimationId id, float value) { parameters_.Set(id, value); }
  /// Reads true through `GetBool` until a transition uses it.
  void SetTrigger(AnimationId id) { SetBool(id, true); }

  /// Cuts to a state, `normalizedTime` clip lengths in. Here and below, an unknown state only logs a warning.
  void Play(AnimationId state, int layer = kAnyLayer, float normalizedTime = 0);
  /// Fades over `normalizedDuration` lengths of the current clip, starting `normalizedTransitionTime` into the fade.
  void CrossFade(AnimationId state, float normalizedDuration, int layer = kAnyLayer, float normalizedTimeOffset = 0,
                 float normalizedTransitionTime = 0);
  void CrossFadeInSeconds(AnimationId state, float seconds, int layer = kAnyLayer);

  bool HasState(AnimationId state) const;
  /// The state that plays or is being faded to; empty without a controller.
  std::string CurrentState(int layer = 0) const;

 private:
  void OnDisable() override;
  void Animate() override;
  void Restart();
  /// The layer that holds the state; null, with a warning, when there is none.
  AnimatorLayer* LayerOf(AnimationId state, int layer);

  AnimatorControllerRef controller_;
  AnimatorParameters parameters_;
  std::vector<AnimatorLayer> layers_;
  FigureBinding figure_;
};

}  // namespace orvessa
