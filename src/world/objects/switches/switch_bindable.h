#pragma once

#include "platform/scene/scene_object.h"

namespace orvessa::world {

/// What switches and their targets have in common: a builder binds those of equal channels.
class SwitchChannel {
 public:
  int channel = 0;

  virtual ~SwitchChannel() = default;
  int GetChannel() const { return channel; }
  void SetChannel(int newChannel) { channel = newChannel; }
  virtual SceneObject& GetTransform() const = 0;
};

/// Something that a switch can drive.
class SwitchBindable : public virtual SwitchChannel {
 public:
  virtual void SwitchOn() = 0;
  virtual void SwitchOff() = 0;
};

/// A switch that drives the `SwitchBindable` components of objects bound to it.
class IActivationSwitch : public virtual SwitchChannel {
 public:
  virtual void AddBinding(SceneObject& target) = 0;
};

}  // namespace orvessa::world
