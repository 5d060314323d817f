#include "platform/audio/audio_clip.h"

namespace orvessa {

AudioClip::AudioClip(Waveform waveform)
    : length_(static_cast<float>(waveform.samples.size()) / waveform.samplesPerSecond),
      rendered_(true),
      waveform_(std::move(waveform)) {}

AudioClip::AudioClip(float seconds, std::function<Waveform()> render) : length_(seconds), render_(std::move(render)) {}

const Waveform& AudioClip::Render() const {
  std::call_once(once_, [this] {
    if (render_) waveform_ = render_();
    rendered_ = true;
  });
  return waveform_;
}

}  // namespace orvessa
