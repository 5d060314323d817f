#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/enum_names.h"
#include "platform/scene/component.h"

namespace orvessa::level {

enum class ActivationFlag { None = 0, Awake = 1, Destroy = 2, Delay = 4 };
ORVESSA_FLAGS(ActivationFlag)

/// Plays one of its clips through the game audio manager, so the sound outlives the object.
class AudioManagerEffectInvoker : public Component {
 public:
  std::vector<AudioClipPtr> clips;
  float volume = 1;
  float delay = 0;   ///< Game seconds after creation, for ActivationFlag::Delay.
  float chance = 1;  ///< Of playing at all, 0..1.
  ActivationFlag activation = ActivationFlag::None;

  void PlayManual();
  bool HasFlag(ActivationFlag flag) const { return orvessa::HasFlag(activation, flag); }

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace orvessa::level
