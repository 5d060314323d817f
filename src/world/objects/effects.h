#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/templates.h"

namespace orvessa {
class FeedbackPlayer;
}

namespace orvessa::world {

/// How world objects show and sound what happens to them. Each of these does nothing when its effect is not set.

/// Without a parent.
Ref<SceneObject> SpawnEffect(const Template& effect, Vector3 position, float scale = 1);
Ref<SceneObject> SpawnEffectUnder(const Template& effect, SceneObject& parent);
/// Through the game's audio manager.
void PlaySound(const AudioClipPtr& clip, float volume = 1);
void PlayFeedback(const Ref<FeedbackPlayer>& feedback);

}  // namespace orvessa::world
