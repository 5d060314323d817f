/*
 * Loads sounds by address, with one `ClipLoad` shared between the running load and the
 * subscription that can cancel it.
 */
#include "util/assets/asset_reference_audio_clip.h"

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/core/strings.h"

namespace orvessa::util {
namespace {

struct ClipLoad {
  std::function<void(AudioClipPtr)> handler;
  AudioClipPtr clip;
};

Task<> Deliver(std::string address, std::shared_ptr<ClipLoad> load) {
  AudioClipPtr clip;
  try {
    clip = co_await AudioClips::Load(std::move(address));
  } catch (const std::exception&) {
    co_return;
  }
  // Taking the handler out first keeps it alive while it runs, even if it drops the subscription
  // and so clears `load`. After a cancel it is null, and the clip is not stored.
  if (const auto handler = std::exchange(load->handler, nullptr)) handler(load->clip = clip);
}

}  // namespace

bool AssetReferenceAudioClip::IsSet() const { return !IsBlank(address); }

Subscription AssetReferenceAudioClip::With(std::function<void(AudioClipPtr)> handler) const {
  const auto load = std::make_shared<ClipLoad>(std::move(handler));
  Deliver(address, load);
  // Empties the shared state, since the coroutine may still hold it: this releases the clip and
  // whatever the handler captured.
  return Subscription([load] { *load = {}; });
}

void AddressableAudioSourcePlayer::OnCreate() {
  if (!AudioClipReference.IsSet()) return;
  Keep(AudioClipReference.With([this, source = Ref(Object().Get<AudioSource>())](AudioClipPtr clip) {
    source->clip = std::move(clip);
    if (PlayOnLoad) source->Play();
  }));
}

}  // namespace orvessa::util
