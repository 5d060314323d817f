#include "platform/audio/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "platform/audio/voices.h"
#include "platform/core/process_state.h"
#include "platform/scene/application.h"

namespace orvessa {
namespace {

/// A clip's samples on the device.
struct Buffer {
  explicit Buffer(const Waveform& sound) {
    alGenBuffers(1, &name);
    alBufferData(name, AL_FORMAT_MONO16, sound.samples.data(), static_cast<ALsizei>(sound.samples.size() * 2),
                 sound.samplesPerSecond);
  }
  Buffer(const Buffer&) = delete;
  ~Buffer() { alDeleteBuffers(1, &name); }

  ALuint name = 0;
};

/// Makes one voice audible.
class Channel {
 public:
  explicit Channel(std::shared_ptr<Buffer> buffer) : buffer_(std::move(buffer)) {
    alGenSources(1, &source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->name));
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  Channel(const Channel&) = delete;
  ~Channel() { alDeleteSources(1, &source_); }

  void Follow(const Voice& voice) {
    alSourcef(source_, AL_GAIN, voice.gain);
    alSourcef(source_, AL_PITCH, voice.pitch);
    alSourcei(source_, AL_LOOPING, voice.loop);
    alSource3f(source_, AL_POSITION, voice.pan, 0, -std::sqrt(Clamp01(1 - voice.pan * voice.pan)));
    if (std::exchange(seekCount_, voice.seekCount) != voice.seekCount) {
      // A fresh voice is a frame old when it gets here, and must not lose its attack.
      constexpr double kFresh = 0.15;
      alSourcef(source_, AL_SEC_OFFSET, voice.seconds < kFresh ? 0 : static_cast<float>(voice.seconds));
    }
    const bool paused = voice.paused || Application::IsPaused();
    if (std::exchange(paused_, paused) != paused) (paused_ ? alSourcePause : alSourcePlay)(source_);
  }

 private:
  std::shared_ptr<Buffer> buffer_;
  ALuint source_ = 0;
  int seekCount_ = -1;
  bool paused_ = true;
};

class Output {
 public:
  ~Output() {
    channels_.clear();
    if (context_) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  bool Open() {
    if (context_) return true;
    setenv("ALSOFT_LOGLEVEL", "0", false);
    if (!ListsSoundCard("/proc/asound/cards")) {
      Log::Debug("No sound card; OpenAL's ALSA and sndio outputs are left out");
      setenv("ALSOFT_DRIVERS", "-alsa,-sndio,", false);  // The final comma keeps the others.
    }
    if (!device_) device_ = alcOpenDevice(nullptr);
    if (device_) context_ = alcCreateContext(device_, nullptr);
    if (!context_) return false;
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);
    following_ = Voices::Get().updated.Add([this] { Follow(); });
    return true;
  }

 private:
  void Follow() {
    std::erase_if(channels_, [](const auto& entry) { return entry.first->ended; });
    std::erase_if(buffers_, [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(rendering_, [](const AudioClipPtr& clip) { return clip->IsRendered(); });

    for (const auto& voice : Voices::Get().All()) {
      if (channels_.contains(voice) || Prepare(voice->clip)) {
        channels_.try_emplace(voice, BufferOf(voice->clip)).first->second.Follow(*voice);
      }
    }
  }

  /// Answers whether the clip's samples are there, and has them made if not.
  bool Prepare(const AudioClipPtr& clip) {
    if (clip->IsRendered()) return true;
    if (std::ranges::count(rendering_, clip) == 0) {
      rendering_.push_back(clip);
      PostToPool([clip] { clip->Render(); });
    }
    return false;
  }

  std::shared_ptr<Buffer> BufferOf(const AudioClipPtr& clip) {
    auto buffer = buffers_[clip].lock();
    if (!buffer) buffers_[clip] = buffer = std::make_shared<Buffer>(clip->Render());
    return buffer;
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::map<std::shared_ptr<Voice>, Channel> channels_;
  std::map<AudioClipPtr, std::weak_ptr<Buffer>> buffers_;
  std::vector<AudioClipPtr> rendering_;
  Subscription following_;
};

}  // namespace

bool ListsSoundCard(const std::filesystem::path& cards) {
  std::ifstream list(cards);
  std::string first;
  // With none, the list is the one line "--- no soundcards ---".
  return std::getline(list, first) && !first.empty() && !first.starts_with("---");
}

bool OpenAudioOutput() {
  if (ProcessState<Output>().Open()) return true;
  Log::Warn("There is no sound device; running silently");
  return false;
}

}  // namespace orvessa
