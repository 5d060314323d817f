#include "platform/audio/speech.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>
#include <stdexcept>

namespace orvessa {
namespace {

/// A little slower than everyday speech: the listeners are often children, and moving.
constexpr int kWordsPerMinute = 155;

void Require(espeak_ng_STATUS status, const std::string& what) {
  if (status == ENS_OK) return;
  char reason[200];
  espeak_ng_GetStatusCodeMessage(status, reason, sizeof reason);
  throw std::runtime_error(what + ": " + reason);
}

int Collect(short* samples, int count, espeak_EVENT* events) {
  auto& collected = static_cast<Waveform*>(events->user_data)->samples;
  if (samples) collected.insert(collected.end(), samples, samples + count);
  return 0;
}

/// The library has one state for the whole process, and one caller at a time.
class Synthesizer {
 public:
  Synthesizer() {
    espeak_ng_InitializePath(nullptr);
    Require(espeak_ng_Initialize(nullptr), "Cannot start the speech synthesiser");
    Require(espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr), "Cannot start the speech synthesiser");
    espeak_SetSynthCallback(Collect);
  }
  ~Synthesizer() { espeak_ng_Terminate(); }

  Waveform Say(const std::string& text, const std::string& voice) {
    std::lock_guard lock(mutex_);
    Require(espeak_ng_SetVoiceByName(voice.c_str()), "There is no voice " + voice);
    espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
    Waveform sound{.samplesPerSecond = espeak_ng_GetSampleRate()};
    Require(espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &sound),
            "Cannot speak");
    return sound;
  }

 private:
  std::mutex mutex_;
};

}  // namespace

AudioClipPtr Speak(const std::string& text, const std::string& language, SpeakerVoice voice) {
  static Synthesizer synthesizer;
  const std::string name = (language == "en" ? "en-us" : language) + (voice == SpeakerVoice::Female ? "+f3" : "+m3");
  return std::make_shared<const AudioClip>(synthesizer.Say(text, name));
}

}  // namespace orvessa
