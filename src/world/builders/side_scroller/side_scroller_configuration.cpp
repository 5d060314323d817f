/*
 * Turns one cell of a side-scroller layout, given as a platform index and a decoration index, into
 * real objects or into preview shapes. Both paths look the indices up in the same kit and use the
 * same local point, so a change to where entries are placed must be made in both. An index without
 * a match skips its part of the cell, and the rest is still made. Generating also adds up the
 * score, while previewing builds each entry's template briefly to choose a colour.
 */
#include "world/builders/side_scroller/side_scroller_configuration.h"

#include "input/character/capabilities.h"
#include "platform/scene/scene.h"
#include "player/core/capabilities.h"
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
    // Searches the whole item, so an entry whose template holds three collectables worth 5 each
    // adds 15. Inactive ones are included, or a course built in an inactive tree could score too
    // little.
    for (const auto& collectable : item.FindAllInChildren<input::Collectable>(Inactive::Include)) {
      cell.score += collectable->GetScore();
    }
    cell.decorations.emplace_back(item);
  }
  return cell;
}

namespace {

Color PreviewColorOf(const Template& prefab) {
  if (!prefab) return LayoutPreviewShape::kOther;
  // What a template makes is known only by running it, so it is run on a throwaway object that is
  // destroyed before returning. This happens for each previewed entry, which makes a preview
  // costly to repeat.
  SceneObject& probe = Scene::Create("Layout preview probe", false);
  prefab(probe);
  // The order decides ties: a collectable that also deals damage is coloured as a collectable.
  const Color color = probe.FindInChildren<input::Collectable>(Inactive::Include)  ? LayoutPreviewShape::kCollectable
                      : probe.FindInChildren<player::CanDamage>(Inactive::Include) ? LayoutPreviewShape::kHazard
                                                                                   : LayoutPreviewShape::kOther;
  probe.DestroyNow();
  return color;
}

}  // namespace

void PreviewCell(std::vector<LayoutPreviewShape>& shapes, const SideScrollerConfiguration& configuration, int platform,
                 int decoration, Vector3 localPoint) {
  if (const auto* kind = configuration.GetPlatformAtIndex(platform)) {
    shapes.push_back({.kind = LayoutPreviewShape::Kind::Box,
                      .centre = localPoint + Vector3{0, -kind->size.y / 2, 0},
                      .size = kind->size,
                      .color = LayoutPreviewShape::kPlatform});
  }
  const auto* set = configuration.GetConfigurationAtIndex(decoration);
  if (!set) return;
  for (const auto& entry : set->entries) {
    shapes.push_back({.kind = LayoutPreviewShape::Kind::Sphere,
                      .centre = localPoint + entry.position,
                      .size = Vector3::One() * entry.scale,
                      .color = PreviewColorOf(entry.prefab)});
  }
}

}  // namespace orvessa::world
