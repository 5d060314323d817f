#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orvessa {

/// Mono sound. Mono, because only that can be placed in space.
struct Waveform {
  std::vector<int16_t> samples;
  int samplesPerSecond = 22050;
};

/// A sound that does not change. Any thread may use it.
class AudioClip {
 public:
  explicit AudioClip(Waveform waveform);
  /// Renders only once somebody listens, so that a silent run pays for nothing but the length.
  AudioClip(float seconds, std::function<Waveform()> render);

  /// Seconds.
  float Length() const { return length_; }
  bool IsRendered() const { return rendered_; }
  /// Renders first, if that has not happened.
  const Waveform& Render() const;

 private:
  float length_;
  std::function<Waveform()> render_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> rendered_ = false;
  mutable Waveform waveform_;
};

/// Null stands for no sound, and playing it does nothing.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace orvessa
