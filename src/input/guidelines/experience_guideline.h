#pragma once

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace orvessa {
class Animator;
class AnimatorController;
}  // namespace orvessa

namespace orvessa::input {

/// The root of one card: its texts, and the model that demonstrates the movement.
class ExperienceGuideline : public Component {
 public:
  static constexpr float AnimationDelay = 0.5f;  ///< Real seconds.
  /// The animator's bool that starts the demonstration.
  static constexpr char kStartMotion[] = "StartMotion";

  std::string guidelineTitle, guidelineInfo;  ///< Localization keys; either may be empty.
  Ref<Animator> animator;
  std::shared_ptr<const AnimatorController> guidelineAnimatorController;
  bool showCameraFeed = false;
  bool rotate3DElementsBy = false;  ///< Turns the model to `degrees` about y, over `duration` seconds after `delay`.
  float degrees = 360;
  float delay = 1;
  float duration = 2;

  /// Does nothing without an animator.
  void StartAnimation();
  void DestroyObject();

 private:
  void OnCreate() override;
};

}  // namespace orvessa::input
