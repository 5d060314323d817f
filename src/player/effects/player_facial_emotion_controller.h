#pragma once

#include <vector>

#include "platform/scene/ref.h"

namespace orvessa {
class Renderer;
}

namespace orvessa::player {

enum class Emotion { None, Normal, Sad, Happy, Scared, Determined, Confused, Hurt };

/// Picks the tile that a renderer's material shows.
struct TiledMaterialIndexController {
  Ref<Renderer> renderer;
  int materialIndex = 0;

  /// Does nothing once the renderer is gone.
  void SetIndex(int index) const;
};

/// Shows emotions as tiles of the avatar's face texture.
struct PlayerFacialEmotionController {
  struct EmotionValue {
    Emotion emotion;
    int index;
  };

  std::vector<EmotionValue> emotions;
  TiledMaterialIndexController tiles;
  Emotion current = Emotion::None;

  /// Shows the first entry.
  void Setup();
  /// An emotion without an entry changes nothing.
  void SetEmotion(Emotion emotion);
};

}  // namespace orvessa::player
