#pragma once

#include "level/placement/area_data.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/capabilities.h"

namespace orvessa::world {

/// The kit of pieces that a hover course is laid out from.
struct HoveringCourseConfiguration {
  enum class CourseElementType {
    Empty,
    Straight,
    Right,
    Left,
    Ramp,
    StraightArc,
    StraightPipe,
    Start,
    End,
    StraightHalf,
    Slide,
    Straight2,
    Straight3,
    Straight4,
    Right2,
    Right3,
    Left2,
    Left3,
    Ramp2,
    Ramp3,
    Slide2,
    Slide3,
    Down,
    Down2,
    Down3,
    Up,
    Up2,
    StartClosed = Up2,
    Up3,
    Climb1,
    Climb2,
    Climb3,
    SmallRight,
    SmallLeft,
    SmallStraight
  };
  struct Item {
    CourseElementType type = CourseElementType::Empty;
    Vector3 size;
    Template prefab;  ///< Has a HoveringPlatform at its root. Empty leaves a gap in a tiled course.
  };

  std::vector<Item> items;

  /// The first of the type; null when there is none.
  const Item* TryGetItem(CourseElementType type) const;
};

/// The root of a hover course: lays out its pieces, and hands its kind to all that is carried along it.
class HoveringCourseCreator : public Component, public CarryRelatedElement, public level::IAreaDataProvider {
 public:
  enum class CourseConstructionType {
    Tile,      ///< By the kit's sizes; `Right` and `Left` turn by a right angle.
    Specific,  ///< Each piece at the exit of the one before.
  };
  struct Block {
    HoveringCourseConfiguration::CourseElementType type = HoveringCourseConfiguration::CourseElementType::Empty;
    int platformConfiguration = 0;  ///< What stands on the piece.
    Vector3 rotationOffset;         ///< Euler degrees; for `Specific`.
  };

  CourseConstructionType constructionType = CourseConstructionType::Tile;
  std::shared_ptr<const HoveringCourseConfiguration> configuration;
  std::vector<Block> blocks;
  std::vector<Ref<SceneObject>> course;  ///< The pieces, first to last.
  CollectableType type = CollectableType::Shape;

  void SetType(CollectableType newType) override;
  void CreateCourse() { SetType(type); }
  /// Among the items that `SetType` has found.
  bool HasMoreItemsToCarry() const;
  void LockCourse();
  bool IsCourseLocked() const;
  /// Around the pieces' origins; inside out and infinite for an empty course.
  level::AreaData GetAreaData() override;

  // For a level's template, while its tree is inactive.

  /// Replaces the pieces by those of `blocks`, laid out from this object's pose. Types that the kit lacks are skipped.
  void Generate();
  void ClearCourse();
  /// Renews what stands on each piece.
  void UpdateConfig();

 private:
  void GenerateTileBasedCourse();
  void GenerateSpecificBasedCourse();
  HoveringPlatform& AddPiece(const Template& prefab, const Block& block);

  std::vector<Ref<player::Carriable>> carryObjects_;
};

}  // namespace orvessa::world
