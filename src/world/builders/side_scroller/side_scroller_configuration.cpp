#include "world/builders/side_scroller/side_scroller_configuration.h"

#include "input/character/capabilities.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

GeneratedCell GenerateCell(SceneObject& parent, const SideScrollerConfiguration& configuration, int platform,
                           int decoration, Vector3 localPoint) {
  GeneratedCell cell;
  if (const auto* kind = configuration.GetPlatformAtIndex(platform); kind && kind->prefab) {
    cell.platform = PlaceUnder(parent, kind->prefab, localPoint);
  }
  const auto* set = configuration.GetConfigurationAtIndex(decoration);
  if (!set) return cell;
  for (const auto& entry : set->entries) {
    if (!entry.prefab) continue;
    SceneObject& item =
        PlaceUnder(parent, entry.prefab, localPoint + entry.position, entry.rotation, Vector3::One() * entry.scale);
    for (const auto& collectable : item.FindAllInChildren<input::Collectable>(Inactive::Include)) {
      cell.score += collectable->GetScore();
    }
    cell.decorations.emplace_back(item);
  }
  return cell;
}

}  // namespace orvessa::world
