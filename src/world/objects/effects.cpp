/*
 * Creates effect objects from templates and plays feedbacks; an unset template gives null, so
 * callers test the result before using it.
 */
#include "world/objects/effects.h"

#include "platform/animation/feedback_player.h"
#include "platform/scene/scene_object.h"

namespace orvessa::world {

Ref<SceneObject> SpawnEffect(const Template& effect, Vector3 position, float scale) {
  if (!effect) return nullptr;
  // Multiplies the template's own scale: 0.5 with a scale of 2 gives 1. The parameters are
  // captured by reference, so setUp has to run before this function returns.
  const auto place = [&](SceneObject& root) { root.SetPosition(position).SetLocalScale(root.LocalScale() * scale); };
  return Instantiate(effect, {.name = "Effect", .setUp = place});
}

Ref<SceneObject> SpawnEffectUnder(const Template& effect, SceneObject& parent) {
  if (!effect) return nullptr;
  return Instantiate(effect, {.parent = &parent, .name = "Effect"});
}

void PlayFeedback(const Ref<FeedbackPlayer>& feedback) {
  if (feedback) feedback->PlayFeedbacks();
}

}  // namespace orvessa::world
