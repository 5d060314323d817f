/*
 * Lays out a side-scroller course from its columns, which follow each other along local z while
 * their floors stack up along y. Generating clears the former course, then collects the new
 * objects and their score by group, so that the next clearing finds them. The preview walks the
 * same columns without placing anything in the course, and leaves out the background.
 */
#include "world/builders/side_scroller/side_scroller_course_creator.h"

#include "platform/core/errors.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

void SideScrollerCourseCreator::GenerateCourse() {
  // Thrown before clearing, so a course without a kit keeps the objects it has.
  if (!configuration) throw MissingReferenceError("The course " + Object().Path() + " has no kit");
  Clear();
  float along = 0;
  for (const Column& column : columns) {
    if (const auto* piece = configuration->GetBackgroundComponentAtIndex(column.background); piece && piece->prefab) {
      backgroundObjects.emplace_back(PlaceUnder(Object(), piece->prefab, {0, 0, along}));
    }
    float height = 0;
    for (const Entry& floor : column.floors) {
      GeneratedCell cell = GenerateCell(Object(), *configuration, floor.platform, floor.configuration,
                                        {0, height, along + floor.xOffset});
      // A cell may have no platform, and an empty reference must not enter the list.
      if (cell.platform) platforms.push_back(cell.platform);
      decorations.insert(decorations.end(), cell.decorations.begin(), cell.decorations.end());
      totalScore += cell.score;
      // Grows for empty cells too, so a floor without a match leaves a gap. With a `cellSize` of 4
      // by 3, the second floor of the third column lies at y = 3 and z = 8 plus its `xOffset`.
      height += cellSize.y;
    }
    along += cellSize.x;
  }
}

std::vector<LayoutPreviewShape> SideScrollerCourseCreator::LayoutPreview() const {
  std::vector<LayoutPreviewShape> shapes;
  if (!configuration) return shapes;
  float along = 0;
  for (const Column& column : columns) {
    float height = 0;
    for (const Entry& floor : column.floors) {
      PreviewCell(shapes, *configuration, floor.platform, floor.configuration, {0, height, along + floor.xOffset});
      height += cellSize.y;
    }
    along += cellSize.x;
  }
  return shapes;
}

void SideScrollerCourseCreator::Clear() {
  DestroyAll(platforms);
  DestroyAll(backgroundObjects);
  DestroyAll(decorations);
  totalScore = 0;
}

}  // namespace orvessa::world
