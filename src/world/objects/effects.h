#pragma once

#include "platform/scene/templates.h"

namespace orvessa {
class FeedbackPlayer;
}

namespace orvessa::world {

/// How world objects show what happens to them. Each of these does nothing when its effect is not set.

/// Without a parent.
Ref<SceneObject> SpawnEffect(const Template& effect, Vector3 position, float scale = 1);
Ref<SceneObject> SpawnEffectUnder(const Template& effect, SceneObject& parent);
void PlayFeedback(const Ref<FeedbackPlayer>& feedback);

}  // namespace orvessa::world
