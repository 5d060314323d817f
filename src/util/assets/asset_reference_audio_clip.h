#pragma once

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace orvessa::util {

/// Names a sound that is loaded when it is needed.
struct AssetReferenceAudioClip {
  std::string address;

  /// Whether the address is more than blanks.
  bool IsSet() const;

  /// Loads the clip and hands it to `handler`; after a failed load nothing is called or logged. The handle keeps the
  /// clip loaded, and dropping it before the load ends cancels the call: `Keep(sound.With([this](auto clip) {...}))`.
  Subscription With(std::function<void(AudioClipPtr)> handler) const;
};

/// Loads a clip into the audio source of its object.
class AddressableAudioSourcePlayer : public Component {
 public:
  AssetReferenceAudioClip AudioClipReference;
  bool PlayOnLoad = false;

 private:
  void OnCreate() override;
};

}  // namespace orvessa::util
