#pragma once

#include <string>

#include "platform/scene/component.h"

/// Components that send their object's sounds to a mixer group, by name, on creation. An unknown name logs an error and
/// changes nothing.
namespace orvessa::level {

/// For the object's audio source.
class FixAddressableMixerReference : public Component {
 public:
  std::string group = "Music";

 private:
  void OnCreate() override;
};

/// For the sound feedbacks of the object's feedback player.
class FixMMFSounds : public Component {
 public:
  std::string group = "SFX";

 private:
  void OnCreate() override;
};

}  // namespace orvessa::level
