#pragma once

#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/scene/component.h"

namespace orvessa::level {

/// A row of stars of which the first few are lit.
class GameScoreStarsAnimatorController : public Component {
 public:
  std::vector<Ref<SceneObject>> starsGameObjects;
  Notification<> onStarAppears;  ///< For each star of an animation.

  /// Pops the stars in one by one.
  Sequence StartAnimation(int numOfStars);
  /// Shows them at once.
  void UpdateState(int numOfStars);
};

}  // namespace orvessa::level
