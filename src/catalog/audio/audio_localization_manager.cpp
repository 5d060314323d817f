/*
 * Voice-overs go through PlayVoiceOver, a coroutine that waits out or cuts off the current speech,
 * loads the clip with its fallbacks, ducks the music and then starts the source. Calls that must
 * wait sit in two lists: delayedTasks_ counts game time, queuedTasks_ real time. OnFrame drains
 * both, and starts a queued entry only while no voice-over plays and loadingCount_ is zero. Sound
 * effects and music take a shorter path, from key to address to clip to source.
 */
#include "catalog/audio/audio_localization_manager.h"

#include "app/preferences/app_preferences.h"
#include "catalog/audio/voice_over_address.h"
#include "catalog/localization/localization_manager.h"
#include "catalog/ports.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/strings.h"
#include "util/list_extensions.h"

namespace orvessa::catalog {
namespace {

// Both are in real seconds: the silence between a cut-off clip and its successor, and the head
// start that the music gets to fade before the voice sounds.
constexpr double kPauseAfterInterrupting = 0.2, kDuckingLead = 0.1;

/// Null when it cannot be loaded.
Task<AudioClipPtr> TryLoad(std::string address) {
  try {
    co_return co_await AudioClips::Load(address);
  } catch (const std::exception& error) {
    Log::Warn("AudioLocalizationManager: {}", error.what());
    co_return nullptr;
  }
}

void Report(const AudioLocalizationManager::OnLoad& onLoad, AudioClipPtr clip) {
  if (onLoad) Guarded("AudioLocalizationManager: Error in a voice-over's callback", [&] { onLoad(clip); });
}

}  // namespace

Task<> AudioLocalizationManager::PlayVoiceOver(std::string audioKey, bool stopCurrentInstruction, float waitForFinish,
                                               float volume, OnLoad onLoad) {
  if (!sourceVO) co_return;
  if (IsBlank(audioKey)) co_return Report(onLoad, nullptr);
  // With the default of 1.5, a clip with 1 second left is waited for, 1.2 seconds in all, while
  // one with 4 seconds left goes on to the next check. IsPlayingVO is asked again after the wait,
  // since another voice-over may have started meanwhile.
  if (IsPlayingVO() && TimeRemainingVO() <= waitForFinish)
    co_await RealSeconds(TimeRemainingVO() + PauseBeforeNextClip);
  if (!stopCurrentInstruction && IsPlayingVO()) co_return Report(onLoad, nullptr);

  sourceVO->volume = volume;
  if (IsPlayingVO()) {
    sourceVO->Stop();
    sourceVO->clip = nullptr;
    co_await RealSeconds(kPauseAfterInterrupting);
  }

  // The queue holds still until the clip sounds, or its next entry would cut this one off.
  ++loadingCount_;
  const AudioClipPtr clip = co_await LoadVoiceOver(audioKey);
  if (const auto ducking = clip ? Scene::Find<VoiceOverDucking>() : nullptr) {
    Guarded("AudioLocalizationManager: Cannot duck the music", [&] { ducking->FadeOutMusicVolume(clip->Length()); });
    co_await RealSeconds(kDuckingLead);
  }
  // Nothing suspends between here and Play, so OnFrame does not find the count back at zero while
  // this clip has yet to start.
  --loadingCount_;

  if (clip && sourceVO) {
    sourceVO->clip = clip;
    sourceVO->Play();
  }
  Report(onLoad, clip);
}

Task<AudioClipPtr> AudioLocalizationManager::LoadVoiceOver(std::string audioKey) {
  const Language language = LocalizationManager::GetApplicationLanguage();
  const bool isFemale = IsFemaleVoiceOverEnabled();
  std::string address = DoGetLocalizedAudioPath(audioKey, language, isFemale);
  // The address is kept instead of rebuilt because an "r:" key picks at random on each build: the
  // one checked must be the one loaded.
  if (isFemale && !AudioClips::Exists(address)) address = DoGetLocalizedAudioPath(audioKey, language, false);
  if (!AudioClips::Exists(address)) address = DoGetLocalizedAudioPath(audioKey, Language::English, false);
  return TryLoad(address);
}

void AudioLocalizationManager::PlayOrQueueVoiceOver(std::string audioKey, float delay, float timeToLive, float volume,
                                                    OnLoad onLoad) {
  if (delay <= 0 && !IsPlayingVO()) {
    PlayVoiceOver(std::move(audioKey), true, WaitForFinishDefault, volume, std::move(onLoad));
  } else {
    queuedTasks_.push_back({std::move(audioKey), timeToLive, delay, Time::Real(), std::move(onLoad), volume});
  }
}

void AudioLocalizationManager::PlayVoiceOverWithDelay(float delay, std::string audioKey, bool stopCurrentInstruction,
                                                      float waitForFinish, float volume, OnLoad onLoad) {
  delayedTasks_.push_back(
      {delay, [=, this] { PlayVoiceOver(audioKey, stopCurrentInstruction, waitForFinish, volume, onLoad); }});
}

void AudioLocalizationManager::OnFrame() {
  // Runs backwards so that an erase moves only tasks already seen. With a delay of 1 and frames of
  // 0.4, the sum reaches 0.4, 0.8 and 1.2, and the third frame plays it.
  for (size_t i = delayedTasks_.size(); i-- > 0;) {
    DelayedVoiceOverTask& task = delayedTasks_[i];
    if ((task.elapedTime += Time::Delta()) <= task.delay) continue;
    // Moved out first, because the erase destroys the task that holds it.
    const auto play = std::move(task.play);
    delayedTasks_.erase(delayedTasks_.begin() + i);
    play();
  }
  if (!IsPlayingVO() && !IsLoading()) PlayNextQueued();
}

void AudioLocalizationManager::PlayNextQueued() {
  for (size_t i = queuedTasks_.size(); i-- > 0;) {
    // With a delay of 2 and a timeToLive of 5, an entry is passed over at age 1, played at age 3,
    // and dropped at age 6 if other speech held it up until then.
    const double age = Time::Real() - queuedTasks_[i].timeEnqueued;
    if (age < queuedTasks_[i].delay) continue;
    const QueuedTask task = std::move(queuedTasks_[i]);
    queuedTasks_.erase(queuedTasks_.begin() + i);
    if (age <= task.timeToLive) {
      PlayVoiceOver(task.key, true, WaitForFinishDefault, task.volume, task.onLoad);
      return;
    }
    // A dropped entry tells its caller with null, and the search goes on to older ones.
    Report(task.onLoad, nullptr);
  }
}

float AudioLocalizationManager::TimeRemainingVO() const {
  return IsPlayingVO() && sourceVO->clip ? sourceVO->clip->Length() - sourceVO->Position() : 0;
}

bool AudioLocalizationManager::IsFemaleVoiceOverEnabled() {
  const auto patients = Scene::Find<PatientSource>();
  if (const auto isFemale = patients ? patients->IsPlayedPatientFemale() : std::nullopt) return *isFemale;
  return app::AppPreferences::GetBool(app::AppPreferences::KeyAppVoiceOverFemale, false);
}

std::string AudioLocalizationManager::DoGetLocalizedAudioPath(std::string_view audioKey) const {
  return DoGetLocalizedAudioPath(audioKey, LocalizationManager::GetApplicationLanguage(), IsFemaleVoiceOverEnabled());
}

std::string AudioLocalizationManager::DoGetLocalizedAudioPath(std::string_view audioKey, Language language,
                                                              bool isFemale) const {
  std::string key(audioKey);
  if (key.starts_with("r:") && AudioSetContainer) {
    key.erase(0, 2);
    // "r:hello" becomes a random key of the set "hello", or plain "hello" when no set has that
    // name.
    const auto set = std::ranges::find(*AudioSetContainer, key, &AudioSet::Set);
    if (set != AudioSetContainer->end()) key = util::ListExtensions::PickRandom(set->Keys);
  }
  return VoiceOverAddress{key, language, isFemale}.ToString();
}

std::string AudioLocalizationManager::GetSfxPath(std::string_view audioKey) {
  return fmt::format("{}/{}.mp3", SfxFolder, audioKey);
}

std::string AudioLocalizationManager::GetMusicPath(std::string_view audioKey) {
  return fmt::format("{}/{}.mp3", MusicFolder, audioKey);
}

void AudioLocalizationManager::PlaySFX(std::string_view audioKey, float volume) {
  LoadAndPlaySFX(GetSfxPath(audioKey), volume);
}

Task<> AudioLocalizationManager::LoadAndPlaySFX(std::string address, float volume) {
  const AudioClipPtr clip = co_await TryLoad(address);
  PlaySFX(clip, volume);
}

void AudioLocalizationManager::PlaySFX(AudioClipPtr clip, float volume) {
  if (sourceSFX) sourceSFX->PlayOneShot(std::move(clip), volume);
}

Task<> AudioLocalizationManager::PlayMusic(std::string audioKey, float volume, bool loop) {
  const AudioClipPtr clip = co_await TryLoad(GetMusicPath(audioKey));
  // Clips are compared, not keys, so this comes after loading. A failed load leaves the current
  // music playing.
  if (!clip || !sourceBGMusic || clip == sourceBGMusic->clip || clip == lastPlayedMusic_) co_return;
  sourceBGMusic->Stop();
  sourceBGMusic->clip = lastPlayedMusic_ = clip;
  sourceBGMusic->volume = volume;
  sourceBGMusic->loop = loop;
  sourceBGMusic->Play();
}

Task<> AudioLocalizationManager::PreLoadSFX(std::vector<std::string> sfxList) {
  std::ranges::transform(sfxList, sfxList.begin(), GetSfxPath);
  return PreLoadAudioFiles(std::move(sfxList));
}

Task<> AudioLocalizationManager::PreLoadMusic(std::vector<std::string> musicList) {
  std::ranges::transform(musicList, musicList.begin(), GetMusicPath);
  return PreLoadAudioFiles(std::move(musicList));
}

Task<> AudioLocalizationManager::PreLoadAudioFiles(std::vector<std::string> audioList) {
  // One after another; a file that fails is logged and the rest still load. The list is a by-value
  // parameter so that it lives through the awaits.
  for (const std::string& address : audioList) co_await TryLoad(address);
}

}  // namespace orvessa::catalog
