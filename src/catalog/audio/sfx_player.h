#pragma once

#include "app/singleton.h"
#include "platform/audio/audio_clip.h"

namespace orvessa::catalog {

enum class SfxEffect { UI_BUTTON_TAP = 100, UI_BUTTON_RATTLE = 110 };

/// The sounds of the UI's buttons.
class SfxPlayer : public app::SingletonAppManager<SfxPlayer> {
 public:
  struct EffectDefinition {
    AudioClipPtr clip;
    float volume = 1;
  };

  EffectDefinition buttonTap, buttonRattle;

  /// A negative volume stands for the definition's own.
  void Play(SfxEffect effect, float volume = -1) const;
  void ButtonTap() const { Play(SfxEffect::UI_BUTTON_TAP); }
  void ButtonRattle() const { Play(SfxEffect::UI_BUTTON_RATTLE); }
};

}  // namespace orvessa::catalog
