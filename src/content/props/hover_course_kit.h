#pragma once

#include <memory>
#include <vector>

#include "content/props/palette.h"
#include "world/builders/hover_course/hovering_course_creator.h"

namespace orvessa::content {

/// Pieces of floating road on the layer Platform. Each begins at its origin, heading along z, with its top at y = 0.
///
///     Straight 12 m, StraightHalf 6 m, Straight2 24 m, SmallStraight 12 m with a narrow waist
///     Right, Left: 90 degrees; Right2, Left2: 45; SmallRight, SmallLeft: 20
///     Up, Down: 2 m over 16; Ramp, Slide: 4 m over 24
///     Start: 8 m, with a gate that shows the course's flower and a door that locks; End: 12 m, wide
using CoursePiece = world::HoveringCourseConfiguration::CourseElementType;

struct CourseStyle {
  Palette palette = Palette::Meadow();
  float width = 7;
  bool rails = false;  ///< Solid sides, marked as `PlatformBorder`.
  bool respawnOnFall = true;
  /// The sets of objects that a block's `platformConfiguration` chooses from; may be null.
  std::shared_ptr<world::HoveringPlatformConfiguration> contents;
};

/// For `CourseConstructionType::Specific`.
std::shared_ptr<const world::HoveringCourseConfiguration> HoverCourseKit(const CourseStyle& style);

/// Lays a course out from a new child's origin. Move and turn that child as you like.
world::HoveringCourseCreator& AddHoverCourse(SceneObject& parent, const CourseStyle& style,
                                             const std::vector<CoursePiece>& pieces);

/// A place on a generated course, in the world. `along` counts pieces (2.5 is the middle of the third); `offset` is in
/// metres to the right of, above and ahead of the centre line.
Vector3 PointOnCourse(const world::HoveringCourseCreator& course, float along, Vector3 offset = {});
/// Puts an object there, facing along the course, as a child of the piece.
SceneObject& PlaceOnCourse(const world::HoveringCourseCreator& course, const Template& prefab, float along,
                           Vector3 offset = {});

}  // namespace orvessa::content
