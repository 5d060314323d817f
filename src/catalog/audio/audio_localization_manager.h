#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "catalog/localization/language.h"
#include "platform/audio/audio_source.h"

namespace orvessa::catalog {

/// Voice-over keys that say the same in other words. The key "r:" + Set stands for any one of them.
struct AudioSet {
  std::string Set;
  std::vector<std::string> Keys;
};

/// The process-wide player of voice-overs, sound effects and music, by key. Nothing here fails: what cannot be loaded
/// stays silent.
class AudioLocalizationManager : public app::SingletonAppManager<AudioLocalizationManager> {
 public:
  static constexpr float WaitForFinishDefault = 1.5f;
  static constexpr float PauseBeforeNextClip = 0.2f;
  static constexpr std::string_view VoiceoverFolder = "quarn/voiceover";
  static constexpr std::string_view SfxFolder = "quarn/sfx";
  static constexpr std::string_view MusicFolder = "quarn/music";

  /// Gets the clip that was started, or null when the voice-over is not played.
  using OnLoad = std::function<void(AudioClipPtr)>;

  Ref<AudioSource> sourceVO, sourceSFX, sourceBGMusic;
  std::optional<std::vector<AudioSet>> AudioSetContainer;

  /// Waits for a voice-over that ends within `waitForFinish` seconds; a longer one is stopped, or wins.
  /// A missing clip falls back to the default voice, then to English.
  Task<> PlayVoiceOver(std::string audioKey, bool stopCurrentInstruction = true,
                       float waitForFinish = WaitForFinishDefault, float volume = 1, OnLoad onLoad = nullptr);
  /// Queued ones play, newest first, once `delay` real seconds have passed and nothing else speaks; older than
  /// `timeToLive`, they are dropped.
  void PlayOrQueueVoiceOver(std::string audioKey, float delay = -1,
                            float timeToLive = std::numeric_limits<float>::max(), float volume = 1,
                            OnLoad onLoad = nullptr);
  /// After so much game time.
  void PlayVoiceOverWithDelay(float delay, std::string audioKey, bool stopCurrentInstruction = true,
                              float waitForFinish = WaitForFinishDefault, float volume = 1, OnLoad onLoad = nullptr);

  bool IsPlayingVO() const { return sourceVO && sourceVO->IsPlaying(); }
  float TimeRemainingVO() const;
  /// While a voice-over's clip is being found and made.
  bool IsLoading() const { return loadingCount_ > 0; }
  void SetMixerGroup(MixerGroup group) { sourceVO->group = group; }

  /// The played patient's gender decides; failing that, the preference.
  static bool IsFemaleVoiceOverEnabled();
  /// Each call picks anew from a set.
  std::string DoGetLocalizedAudioPath(std::string_view audioKey) const;
  std::string DoGetLocalizedAudioPath(std::string_view audioKey, Language language, bool isFemale) const;
  static std::string GetSfxPath(std::string_view audioKey);
  static std::string GetMusicPath(std::string_view audioKey);

  void PlaySFX(std::string_view audioKey, float volume = 1);
  void PlaySFX(AudioClipPtr clip, float volume = 1);
  /// Does nothing when this music was the last one started.
  Task<> PlayMusic(std::string audioKey, float volume = 1, bool loop = true);

  static Task<> PreLoadSFX(std::vector<std::string> sfxList);
  static Task<> PreLoadMusic(std::vector<std::string> musicList);
  static Task<> PreLoadAudioFiles(std::vector<std::string> audioList);

 private:
  struct DelayedVoiceOverTask {
    float delay;
    std::function<void()> play;
    float elapedTime = 0;
  };
  struct QueuedTask {
    std::string key;
    float timeToLive, delay;
    double timeEnqueued;
    OnLoad onLoad;
    float volume;
  };

  void OnFrame() override;
  void PlayNextQueued();
  Task<AudioClipPtr> LoadVoiceOver(std::string audioKey);
  Task<> LoadAndPlaySFX(std::string address, float volume);

  std::vector<DelayedVoiceOverTask> delayedTasks_;
  std::vector<QueuedTask> queuedTasks_;
  AudioClipPtr lastPlayedMusic_;
  int loadingCount_ = 0;
};

}  // namespace orvessa::catalog
