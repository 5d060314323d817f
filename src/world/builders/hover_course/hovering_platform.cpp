/*
 * Places sets of objects on course pieces and lets a collider lead back to the piece it belongs
 * to. A lookup by index stamps the shared offset into the chosen set, which then places its
 * entries under a parent. A piece keeps what was placed, so that the next update can replace it,
 * while the random spawner keeps no list. On creation a piece links its solid colliders to itself
 * and, if asked to, watches its carriable items until none is left to pick up.
 */
#include "world/builders/hover_course/hovering_platform.h"

#include "platform/physics/collider.h"
#include "util/list_extensions.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

std::vector<Ref<SceneObject>> HoveringPlatformConfiguration::PlatformConfiguration::SpawnUnder(
    SceneObject& parent) const {
  std::vector<Ref<SceneObject>> spawned;
  for (const ElementEntry& entry : entries) {
    spawned.emplace_back(
        PlaceUnder(parent, entry.prefab, GetPositionFor(entry), entry.localRotation, Vector3::One() * entry.scale));
  }
  return spawned;
}

const HoveringPlatformConfiguration::PlatformConfiguration* HoveringPlatformConfiguration::GetConfiguration(int index) {
  if (index < 0 || index >= std::ssize(configurations)) return nullptr;
  // Overwritten at every lookup, so an offset stored in a single set does not last; `globalOffset`
  // is the one to change.
  configurations[index].offset = globalOffset;
  return &configurations[index];
}

bool HoveringPlatformConfiguration::IsStartingLineConfiguration(int index) {
  const PlatformConfiguration* configuration = GetConfiguration(index);
  return configuration && configuration->name == StartLineConfigurationName;
}

bool HoveringPlatform::IsValidDirection(Vector3 worldDirection) const {
  const Vector3 local = Object().InverseTransformDirection(worldDirection);
  // Passes anything less than 90 degrees from a valid direction; exactly sideways gives 0 and
  // fails.
  return std::ranges::any_of(validDirections, [local](Vector3 valid) { return Dot(valid, local) > 0; });
}

void HoveringPlatform::UpdateConfiguration() {
  // Comes before the checks, so a missing asset or an index outside the list leaves the piece
  // bare.
  DestroyAll(spawnedObjects);
  if (!configurationAsset) return;
  if (const auto* selected = configurationAsset->GetConfiguration(selectedConfiguration))
    spawnedObjects = selected->SpawnUnder(Object());
}

void HoveringPlatform::OnCreate() {
  for (const auto& collider : Object().FindAllInChildren<Collider>()) {
    if (!collider->IsTrigger()) collider->Object().GetOrAdd<HoveringPlatformComponent>().platform = this;
  }
  if (!clearRespawnFlagOnCarry) return;
  carriables_ = Object().FindAllInChildren<player::Carriable>();
  // `OnFrame` returns early on an empty list, so a piece that starts without carriables must clear
  // its flag here.
  if (carriables_.empty()) shouldRespawnOnFall = false;
}

void HoveringPlatform::OnFrame() {
  if (!clearRespawnFlagOnCarry || !shouldRespawnOnFall || carriables_.empty()) return;
  // An item that no longer exists counts as picked up; otherwise it would keep the flag set for
  // good.
  std::erase_if(carriables_, [](const Ref<player::Carriable>& item) { return !item || item->WasCarried(); });
  if (carriables_.empty()) shouldRespawnOnFall = false;
}

void HoveringPlatformComponent::OnCreate() {
  if (!platform) platform = Object().FindInParents<HoveringPlatform>();
  if (!platform) Destroy();
}

void HoverPlatformRandomConfigurationSpawner::OnCreate() {
  if (options.empty() || !configurationAsset) return;
  if (const auto* drawn = configurationAsset->GetConfiguration(util::ListExtensions::PickRandom(options)))
    drawn->SpawnUnder(Object());
}

}  // namespace orvessa::world
