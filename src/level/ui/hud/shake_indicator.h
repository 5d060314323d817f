#pragma once

#include "level/ui/bars/generic_bar.h"

namespace orvessa {
class Animator;
}

namespace orvessa::level {

/// Prompts the player to shake free, with its own music while it shows.
class ShakeIndicator : public Component {
 public:
  Ref<Animator> shakeAnimator;
  Ref<GenericBar> bar;
  int shakeAudioClipIndex = 0;  ///< A loop of the level's music player.

  /// Acts only on a change.
  void Show(bool show);
  void UpdateBar(float value) { bar->UpdateFill(value); }
  void ResetBar() { UpdateBar(0); }

 private:
  int previousMusicIndex_ = 0;
  bool isPresented_ = false;
};

}  // namespace orvessa::level
