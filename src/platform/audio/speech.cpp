#include "platform/audio/speech.h"

#include <espeak-ng/espeak_ng.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace orvessa {
namespace {

/// A little slower than everyday speech: the listeners are often children, and moving.
constexpr int kWordsPerMinute = 155;

std::string Reason(espeak_ng_STATUS status) {
  char reason[200];
  espeak_ng_GetStatusCodeMessage(status, reason, sizeof reason);
  return reason;
}

void Require(espeak_ng_STATUS status, const std::string& what) {
  if (status != ENS_OK) throw std::runtime_error(what + ": " + Reason(status));
}

int Collect(short* samples, int count, espeak_EVENT* events) {
  auto& collected = static_cast<Waveform*>(events->user_data)->samples;
  if (samples) collected.insert(collected.end(), samples, samples + count);
  return 0;
}

/// What the speaking process tells the one that asked, ahead of the samples.
struct Reply {
  bool voiceFound = false;
  espeak_ng_STATUS status = ENS_OK;
  std::uint64_t samples = 0;
};

bool WriteAll(int file, const void* data, std::size_t size) {
  for (auto* at = static_cast<const char*>(data); size > 0;) {
    const ssize_t written = write(file, at, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    at += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int file, void* data, std::size_t size) {
  for (auto* at = static_cast<char*>(data); size > 0;) {
    const ssize_t read = ::read(file, at, size);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    at += read;
    size -= static_cast<std::size_t>(read);
  }
  return true;
}

/// The library keeps state from one utterance to the next that no call resets (the phase of the voice, pauses), so
/// the same text came out some samples, or some hundredths of a second, longer or shorter by what had been spoken
/// before, and by which of two threads came first. So this process only starts the library, and each utterance is
/// spoken by a child forked from that state: a clip depends on its text, voice and settings alone.
class Synthesizer {
 public:
  Synthesizer() {
    espeak_ng_InitializePath(nullptr);
    Require(espeak_ng_Initialize(nullptr), "Cannot start the speech synthesiser");
    Require(espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr), "Cannot start the speech synthesiser");
    espeak_SetSynthCallback(Collect);
  }
  ~Synthesizer() { espeak_ng_Terminate(); }

  Waveform Say(const std::string& text, const std::string& voice) const {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("Cannot speak: ") + std::strerror(errno));
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      SpeakAndExit(text, voice, ends[1]);
    }
    close(ends[1]);
    if (child < 0) {
      close(ends[0]);
      throw std::runtime_error(std::string("Cannot speak: ") + std::strerror(errno));
    }
    // The reply tells how much follows, so another child that holds this pipe too delays nothing.
    Waveform sound{.samplesPerSecond = espeak_ng_GetSampleRate()};
    Reply reply;
    bool complete = ReadAll(ends[0], &reply, sizeof reply);
    if (complete && reply.voiceFound && reply.status == ENS_OK) {
      sound.samples.resize(reply.samples);
      complete = ReadAll(ends[0], sound.samples.data(), sound.samples.size() * sizeof(sound.samples[0]));
    }
    close(ends[0]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!complete) throw std::runtime_error("Cannot speak: the speaking process stopped");
    if (!reply.voiceFound) throw std::runtime_error("There is no voice " + voice + ": " + Reason(reply.status));
    Require(reply.status, "Cannot speak");
    return sound;
  }

 private:
  /// In the child, which shares nothing with the threads of its parent: only the library and the pipe.
  [[noreturn]] static void SpeakAndExit(const std::string& text, const std::string& voice, int pipe) {
    Waveform sound;
    Reply reply{.status = espeak_ng_SetVoiceByName(voice.c_str())};
    reply.voiceFound = reply.status == ENS_OK;
    if (reply.voiceFound) {
      espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
      reply.status =
          espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &sound);
      reply.samples = sound.samples.size();
    }
    const bool sent = WriteAll(pipe, &reply, sizeof reply) &&
                      WriteAll(pipe, sound.samples.data(), sound.samples.size() * sizeof(sound.samples[0]));
    _exit(sent ? 0 : 1);
  }
};

}  // namespace

AudioClipPtr Speak(const std::string& text, const std::string& language, SpeakerVoice voice) {
  static const Synthesizer synthesizer;
  const std::string name = (language == "en" ? "en-us" : language) + (voice == SpeakerVoice::Female ? "+f3" : "+m3");
  return std::make_shared<const AudioClip>(synthesizer.Say(text, name));
}

}  // namespace orvessa
