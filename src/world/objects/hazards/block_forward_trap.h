#pragma once

#include <vector>

#include "input/character/capabilities.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace orvessa::world {

/// A geyser: draws what it has trapped toward its centre, the harder the nearer.
class BlockForwardTrap : public Component {
 public:
  float pullStrength = 2;
  AudioClipPtr playOnRelease;
  float releaseVolume = 0.8f;
  bool shouldBlock = false;  ///< Also tells the victim that it is trapped.

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;

  std::vector<Ref<input::CanBeTrapped>> trapped_;
};

}  // namespace orvessa::world
