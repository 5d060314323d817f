/*
 * Sets an audio source's volume each frame from the listener's offset.
 */
#include "world/scene/audio_source_volume_by_y_distance.h"

#include "platform/scene/scene_object.h"

namespace orvessa::world {

void AudioSourceVolumeByYDistance::OnFrame() {
  const auto source = Object().Find<AudioSource>();
  const auto listener = AudioListener::Current();
  if (!source || !listener) return;
  const Vector3 offset = listener->Object().Position() - Object().Position();
  const float nearness = 1 - InverseLerp(minYDistance, maxYDistance, std::abs(offset.y));
  // With the default distances, a listener 11.5 m above has a nearness of 0.5 and hears a quarter
  // of maxVolume.
  source->volume = offset.XZ().Length() < radius ? nearness * nearness * maxVolume : 0;
  PlayWhileAudible(*source);
}

}  // namespace orvessa::world
