#include "input/framing/companion_phone.h"

#include "platform/device/device.h"
#include "platform/scene/scene.h"

namespace orvessa::input {

bool RunsWithoutCamera() {
  if (!Device::IsEditor()) return false;
  const auto link = Scene::Find<CompanionPhoneLink>();
  return !link || !link->IsPhoneConnected();
}

}  // namespace orvessa::input
