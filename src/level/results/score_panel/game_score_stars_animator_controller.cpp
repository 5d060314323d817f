/*
 * Lights the first stars of a row and, when animated, returns a sequence that the caller can
 * append to its own.
 */
#include "level/results/score_panel/game_score_stars_animator_controller.h"

#include "platform/animation/tween/tweens.h"

namespace orvessa::level {

Sequence GameScoreStarsAnimatorController::StartAnimation(int numOfStars) {
  UpdateState(numOfStars);
  const Sequence sequence(*this);
  for (const Ref<SceneObject>& star : starsGameObjects) {
    // UpdateState lights an unbroken run from the start, so the first unlit star ends the loop.
    if (!star->IsActiveSelf()) break;
    const Vector3 scale = star->LocalScale();
    star->SetLocalScale(0);
    sequence.Append(TweenScale(*star, scale * 1.2f, 0.3f).OnStart([this] { onStarAppears.Notify(); }))
        .Append(TweenScale(*star, scale, 0.2f));
  }
  return sequence.AppendInterval(0.1f);
}

void GameScoreStarsAnimatorController::UpdateState(int numOfStars) {
  for (int i = 0; i < std::ssize(starsGameObjects); ++i) starsGameObjects[i]->SetActive(i < numOfStars);
}

}  // namespace orvessa::level
