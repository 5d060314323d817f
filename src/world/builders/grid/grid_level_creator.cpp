/*
 * Lays out a grid level from columns of floor entries, with x stepping by column and z by entry.
 * `GenerateCourse` creates the cells, hands each entry's channel to the objects made for it, and
 * gathers switches and bindables along the way for `BindSwitches` to join at the end. The preview
 * walks the same grid without creating objects. Placed objects and the score are kept in members
 * that `Clear` resets.
 */
#include "world/builders/grid/grid_level_creator.h"

#include <stdexcept>

#include "platform/core/errors.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

level::AreaData GridLevelCreator::GetAreaData() {
  // Starting from inverted infinities lets the first platform set both corners; when none is
  // measured, they are returned as they are.
  Vector3 min = Vector3::One() * kInfinity, max = Vector3::One() * -kInfinity;
  // As the layouts have always been framed: the last platform is left out.
  for (size_t i = 0; i + 1 < platforms.size(); ++i) {
    if (!platforms[i]) continue;
    const Vector3 p = platforms[i]->Position();
    // `cellSize.y` is the depth along z, and height gets no padding: a cell size of (4, 6) and a
    // platform at (10, 1, 20) span x 8 to 12, y 1 to 1 and z 17 to 23.
    max = {std::max(max.x, p.x + cellSize.x / 2), std::max(max.y, p.y), std::max(max.z, p.z + cellSize.y / 2)};
    min = {std::min(min.x, p.x - cellSize.x / 2), std::min(min.y, p.y), std::min(min.z, p.z - cellSize.y / 2)};
  }
  return {min, max};
}

void GridLevelCreator::BindSwitches(const std::vector<Ref<IActivationSwitch>>& switches,
                                    const std::vector<Ref<SwitchBindable>>& bindings) {
  for (const auto& activation : switches) {
    for (const auto& bindable : bindings) {
      // An object that is both switch and bindable is not bound to itself, hence the comparison of
      // addresses as well as channels.
      if (activation->GetChannel() == bindable->GetChannel() &&
          &activation->GetTransform() != &bindable->GetTransform()) {
        activation->AddBinding(bindable->GetTransform());
      }
    }
  }
}

std::vector<LayoutPreviewShape> GridLevelCreator::LayoutPreview() const {
  std::vector<LayoutPreviewShape> shapes;
  if (!configuration) return shapes;
  float x = 0;
  for (const Column& column : columns) {
    float z = 0;
    for (const Entry& entry : column.floors) {
      // Cell positions must advance here just as in `GenerateCourse`, or the preview would no
      // longer match the level.
      PreviewCell(shapes, *configuration, entry.platform, entry.configuration, {x, 0, z});
      z += cellSize.y;
    }
    x += cellSize.x;
  }
  return shapes;
}

void GridLevelCreator::GenerateCourse() {
  if (!configuration) throw MissingReferenceError("The grid " + Object().Path() + " has no kit");
  // Both checks come before `Clear`, so a refused call leaves the existing level standing.
  if (columns.size() < 2) throw std::invalid_argument("The grid " + Object().Path() + " needs two or more columns");
  Clear();
  std::vector<Ref<IActivationSwitch>> switches;
  std::vector<Ref<SwitchBindable>> bindings;
  const auto collect = [&](const Ref<SceneObject>& object, int channel) {
    // Channels are handed out before any binding, because `BindSwitches` pairs objects by them.
    // Inactive children are included so that hidden parts are wired too.
    for (const auto& member : object->FindAllInChildren<SwitchChannel>(Inactive::Include)) member->SetChannel(channel);
    for (const auto& found : object->FindAllInChildren<IActivationSwitch>(Inactive::Include)) switches.push_back(found);
    for (const auto& found : object->FindAllInChildren<SwitchBindable>(Inactive::Include)) bindings.push_back(found);
  };

  float x = 0;
  for (const Column& column : columns) {
    if (const auto* piece = configuration->GetBackgroundComponentAtIndex(column.background); piece && piece->prefab) {
      backgroundObjects.emplace_back(PlaceUnder(Object(), piece->prefab, {x, 0, 0}));
    }
    float z = 0;
    for (const Entry& entry : column.floors) {
      GeneratedCell cell = GenerateCell(Object(), *configuration, entry.platform, entry.configuration, {x, 0, z});
      if (cell.platform) {
        platforms.push_back(cell.platform);
        collect(cell.platform, entry.channel);
      }
      for (const auto& decoration : cell.decorations) collect(decoration, entry.channel);
      decorations.insert(decorations.end(), cell.decorations.begin(), cell.decorations.end());
      totalScore += cell.score;
      // The step is taken even when the cell made no platform, which leaves a gap of one cell.
      z += cellSize.y;
    }
    x += cellSize.x;
  }
  // Binding waits until every column exists, so a switch can reach a bindable in a later column.
  BindSwitches(switches, bindings);
}

void GridLevelCreator::Clear() {
  DestroyAll(platforms);
  DestroyAll(backgroundObjects);
  DestroyAll(decorations);
  // Generation adds to the score cell by cell, so it has to start again from zero.
  totalScore = 0;
}

}  // namespace orvessa::world
