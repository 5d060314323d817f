/*
 * Asks the scene for the link status at each call; a scene without that component counts as having
 * no companion.
 */
#include "input/framing/companion_phone.h"

#include "app/ports.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"

namespace orvessa::input {

bool CompanionConnected() {
  const auto link = Scene::Find<app::DevelopmentLinkStatus>();
  return link && link->HasConnectedClient();
}

bool RunsWithoutCamera() { return Device::IsEditor() && !CompanionConnected(); }

}  // namespace orvessa::input
