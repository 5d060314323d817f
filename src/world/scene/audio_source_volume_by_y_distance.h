#pragma once

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"

namespace orvessa::world {

/// An ambient sound that is heard within an upright cylinder, and fades with the listener's height above or below it.
class AudioSourceVolumeByYDistance : public Component {
 public:
  float maxVolume = 0;
  float minYDistance = 3, maxYDistance = 20;
  float radius = 20;

 private:
  void OnFrame() override;
};

}  // namespace orvessa::world
