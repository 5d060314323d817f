/*
 * Moves all playing voices on once a frame and works out how each one sounds. Advance copies the
 * settings of the voice's source into the voice, lets Place adjust gain and pan for a spatial
 * sound, then moves the time. Ended voices leave the list before updated fires, so its listeners
 * find only those that go on. Voices are shared, so the caller of Start can still read one that
 * has left.
 */
#include "platform/audio/voices.h"

#include "platform/core/process_state.h"
#include "platform/scene/frame_loop.h"

namespace orvessa {
namespace {

// Multiplies the gain, so Advance must set it first. Halfway between minDistance and maxDistance
// nearness is 0.5 and a quarter of the gain remains. Without a listener, the origin and the
// world's right serve instead.
void Place(Voice& voice, const AudioSourceSettings& settings) {
  const auto listener = AudioListener::Current();
  const Vector3 offset = voice.worldPosition - (listener ? listener->Object().Position() : Vector3{});
  const Vector3 right = listener ? listener->Object().Right() : Vector3::Right();
  const float nearness = 1 - InverseLerp(settings.minDistance, settings.maxDistance, offset.Length());
  voice.gain *= nearness * nearness;
  // What is very close comes from the middle, rather than jumping from ear to ear.
  voice.pan = Dot(offset, right) / std::max({offset.Length(), settings.minDistance, 0.01f});
}

void Advance(Voice& voice) {
  static const AudioSourceSettings kAtPosition{.spatial = true};
  // A voice without a source keeps its worldPosition and plays as a spatial sound with the default
  // settings.
  const AudioSourceSettings& settings = voice.source ? *voice.source : kAtPosition;
  if (voice.source) voice.worldPosition = voice.source->Object().Position();
  voice.loop = settings.loop && !voice.isOneShot;
  // NaN and infinity become 1; the lower limit keeps time moving forward.
  voice.pitch = std::isfinite(settings.pitch) ? Clamp(settings.pitch, 0.01f, 8) : 1;
  voice.gain = Clamp01(settings.volume * voice.volumeScale) * AudioMixer::Gain(settings.group);
  voice.pan = 0;
  if (settings.spatial) Place(voice, settings);

  // A paused voice still follows its source's position and volume; only its time stands still.
  if (voice.paused) return;
  const double length = voice.clip->Length();
  voice.seconds += Time::UnscaledDelta() * voice.pitch;
  if (voice.loop && length > 0) {
    // Keeps what ran past the end: at a length of 2 s, 2.03 becomes 0.03. A loop of length 0 takes
    // the other branch and ends.
    voice.seconds = std::fmod(voice.seconds, length);
  } else if (voice.seconds >= length) {
    voice.ended = true;
  }
}

}  // namespace

Voices::Voices() : system_(FrameLoop::AddSystem(FramePhase::Layout, [this] { Update(); })) {}

Voices& Voices::Get() { return ProcessState<Voices>(); }

std::shared_ptr<Voice> Voices::Start(Voice voice) {
  // The voice is first placed and given its gain by the next Update.
  return voices_.emplace_back(std::make_shared<Voice>(std::move(voice)));
}

void Voices::Update() {
  for (const auto& voice : voices_) {
    if (!voice->ended) Advance(*voice);
  }
  std::erase_if(voices_, [](const auto& voice) { return voice->ended; });
  updated.Notify();
}

}  // namespace orvessa
