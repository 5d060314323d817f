/*
 * Maps an emotion to a tile index and writes that to the face material.
 */
#include "player/effects/player_facial_emotion_controller.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace orvessa::player {

void TiledMaterialIndexController::SetIndex(int index) const {
  if (renderer) renderer->OwnMaterial(materialIndex)->SetFloat("_SelectedIndex", static_cast<float>(index));
}

void PlayerFacialEmotionController::Setup() {
  if (!emotions.empty()) SetEmotion(emotions.front().emotion);
}

void PlayerFacialEmotionController::SetEmotion(Emotion emotion) {
  // With duplicate entries the first one wins. Without a match, both the shown tile and current
  // stay as they were.
  const auto entry = std::ranges::find(emotions, emotion, &EmotionValue::emotion);
  if (entry == emotions.end()) return;
  current = emotion;
  tiles.SetIndex(entry->index);
}

}  // namespace orvessa::player
