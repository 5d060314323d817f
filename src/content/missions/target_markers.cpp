/*
 * Builds the pointers that lead to marked objects. AddTargetMarkers makes the manager, its canvas
 * and two marker templates that differ only in their icon, while MarkTarget puts a target on a
 * child of the object to be found.
 */
#include "content/missions/target_markers.h"

#include "content/kit/kit.h"

namespace orvessa::content {

namespace {

using namespace requirements;

constexpr float kMarkerSize = 144;
/// Below the HUD.
constexpr int kSortingOrder = -1;

// The lambda stores the bare pointer and reads it each time the template runs, so pass a string
// literal or text that lives as long.
Template MarkerWith(const char* icon) {
  return [icon](SceneObject& root) {
    RectOf(root).SetSizeDelta({kMarkerSize, kMarkerSize});
    auto& marker = root.Add<ObjectIndicatorUIItem>();
    RectOf(AddShape(root, "Disc", {1, 1, 1, 0.9f}, {kMarkerSize, kMarkerSize})).Pin(Alignment::Center);
    marker.pointer = AddIcon(root, icon, Theme::kPrimary, kMarkerSize * 0.75f);
    RectOf(*marker.pointer).Pin(Alignment::Center);
    marker.label = AddLabel(root, "", Theme::kHud.Sized(48));
    // Pinned 108 from the middle (144 * 0.75), beyond the disc's edge at 72.
    RectOf(*marker.label).Pin(Alignment::Center, {0, -kMarkerSize * 0.75f}).SetSizeDelta({400, 60});
  };
}

}  // namespace

ObjectIndicatorManager& AddTargetMarkers(SceneObject& levelRoot, SceneObject& player) {
  SceneObject& root = levelRoot.AddChild("Target markers");
  auto& manager = root.Add<ObjectIndicatorManager>();
  manager.canvas = MakeCanvas(root, kSortingOrder);
  manager.canvas->blocksRaycasts = false;
  manager.focusController.referenceObject = player;
  manager.onscreenTemplate = MarkerWith("map-marker");
  manager.offscreenTemplate = MarkerWith("navigation");
  return manager;
}

ObjectIndicatorTarget& MarkTarget(SceneObject& object, Color color, float height, std::string text) {
  auto& target = object.AddChild("Marker", {0, height, 0}).Add<ObjectIndicatorTarget>();
  target.UpdateInfo(std::move(text), color);
  return target;
}

}  // namespace orvessa::content
