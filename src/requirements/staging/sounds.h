#pragma once

#include <string>

#include "requirements/requirement.h"

namespace orvessa::world {
class BackgroundMusicPlayer;
}

namespace orvessa::requirements {

/// Changes to another music loop, or to the closing clip.
class BackgroundMusicPlayerInvoker : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Audio;

  Ref<world::BackgroundMusicPlayer> player;
  bool playEnd = false;
  int playIndex = 0;
  float volume = 0;  ///< 0 leaves it as it is.

  void OnStart() override;
};

/// Changes the music loop once `pawn` is higher than `targetHeight`. It does not hold its objective.
class ChangeBackgroundTrackOnPlayerHeight : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Audio;

  Ref<SceneObject> pawn, targetHeight;
  Ref<world::BackgroundMusicPlayer> musicPlayer;
  int playIndex = 1;

  void OnUpdate() override;

 private:
  bool didPlay_ = false;
};

/// Speaks after each landing. It does not hold its objective.
class PlaySoundWhenGrounded : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Feedback;

  PlayerRef player;
  std::string audioPath;  ///< A voice-over key.

  void OnUpdate() override;

 private:
  bool shouldPlay_ = false;
};

}  // namespace orvessa::requirements
