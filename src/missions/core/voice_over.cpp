/*
 * Hands speech requests to the audio manager and reports each clip's length to the caller. The
 * requests wrap their callback with ReportLength; without a key or a manager, the wrapper runs at
 * once with no clip and reports 0.
 */
#include "missions/core/voice_over.h"

#include "catalog/audio/audio_localization_manager.h"

namespace orvessa::missions::VoiceOver {
namespace {

using Speaker = catalog::AudioLocalizationManager;

Speaker::OnLoad ReportLength(Ref<Component> owner, OnLoad onLoad) {
  // The captured Ref can tell, when a clip loads late, that the owner is gone.
  return [owner, onLoad = std::move(onLoad)](const AudioClipPtr& clip) {
    if (owner && onLoad) onLoad(clip ? clip->Length() : 0);
  };
}

void Speak(Component& owner, std::string key, bool interrupt, OnLoad onLoad) {
  const Speaker::OnLoad loaded = ReportLength(owner, std::move(onLoad));
  // This answer comes before the call returns, so a caller must have its own state ready by then.
  if (key.empty() || !Speaker::HasInstance()) return loaded(nullptr);
  Speaker::Instance()->PlayVoiceOver(std::move(key), interrupt, Speaker::WaitForFinishDefault, 1, loaded);
}

}  // namespace

void Instruct(Component& owner, std::string key, OnLoad onLoad) {
  Speak(owner, std::move(key), true, std::move(onLoad));
}

void Remark(Component& owner, std::string key, OnLoad onLoad) {
  Speak(owner, std::move(key), false, std::move(onLoad));
}

void Queue(Component& owner, std::string key, float delay, OnLoad onLoad, float timeToLive) {
  const Speaker::OnLoad loaded = ReportLength(owner, std::move(onLoad));
  if (key.empty() || !Speaker::HasInstance()) return loaded(nullptr);
  Speaker::Instance()->PlayOrQueueVoiceOver(std::move(key), delay, timeToLive, 1, loaded);
}

}  // namespace orvessa::missions::VoiceOver
