#pragma once

#include "engine/messages/fwd.h"
#include "engine/wire/containers.h"

namespace orvessa::engine {

/// An event that carries the camera of its frame.
class HasDeviceCamera {
 public:
  virtual const SubMessage<DeviceCamera>& Camera() const = 0;

 protected:
  ~HasDeviceCamera() = default;
};

}  // namespace orvessa::engine
