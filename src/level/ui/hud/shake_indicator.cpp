/*
 * Switches the prompt's animation and the music as a pair.
 */
#include "level/ui/hud/shake_indicator.h"

#include "platform/animation/animator/animator.h"
#include "platform/scene/scene.h"
#include "world/scene/background_music_player.h"

namespace orvessa::level {

void ShakeIndicator::Show(bool show) {
  if (show == isPresented_) return;
  isPresented_ = show;
  shakeAnimator->SetBool("Hide", !show);
  shakeAnimator->SetBool("Show", show);

  const auto music = Scene::Find<world::BackgroundMusicPlayer>();
  if (!music) return;
  // Read before PlayLoop below replaces the loop, so hiding can go back to what was playing when
  // the prompt appeared.
  if (show) previousMusicIndex_ = music->GetCurrentLoopIndex();
  music->PlayLoop(show ? shakeAudioClipIndex : previousMusicIndex_);
}

}  // namespace orvessa::level
