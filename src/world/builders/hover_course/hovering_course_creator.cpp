/*
 * Builds a hover course from a list of blocks, either on tiles with a running position and heading
 * or by joining each piece to the exit of the one before. Both ways create pieces through
 * `AddPiece`, which lists them in `course`. Locking, the area and clearing all work from that
 * list, whereas `SetType` and `UpdateConfig` search the object's children.
 */
#include "world/builders/hover_course/hovering_course_creator.h"

#include "platform/core/errors.h"
#include "world/builders/authored_objects.h"

namespace orvessa::world {

using ElementType = HoveringCourseConfiguration::CourseElementType;

const HoveringCourseConfiguration::Item* HoveringCourseConfiguration::TryGetItem(CourseElementType type) const {
  const auto found = std::ranges::find(items, type, &Item::type);
  return found == items.end() ? nullptr : &*found;
}

void HoveringCourseCreator::SetType(CollectableType newType) {
  type = newType;
  for (const auto& element : Object().FindAllInChildren<CarryRelatedElement>()) {
    // The search can return this creator as well, and calling `SetType` on itself would recurse
    // without end.
    if (element.Get() == this) continue;
    element->SetType(type);
    if (const auto item = element.As<player::Carriable>()) carryObjects_.push_back(item);
  }
}

bool HoveringCourseCreator::HasMoreItemsToCarry() const {
  // References that no longer point to an item are passed over, so a destroyed item does not count
  // as left to carry.
  return std::ranges::any_of(carryObjects_,
                             [](const Ref<player::Carriable>& item) { return item && !item->WasCarried(); });
}

void HoveringCourseCreator::LockCourse() {
  for (const Ref<SceneObject>& piece : course) {
    if (const auto door = piece->Find<ICanLock>()) door->Lock();
  }
}

bool HoveringCourseCreator::IsCourseLocked() const {
  return std::ranges::any_of(course, [](const Ref<SceneObject>& piece) {
    const auto door = piece->Find<ICanLock>();
    return door && door->IsLocked();
  });
}

level::AreaData HoveringCourseCreator::GetAreaData() {
  // The corners start inverted so that the first piece sets both; an empty course returns them
  // unchanged.
  level::AreaData area{Vector3::One() * kInfinity, Vector3::One() * -kInfinity};
  for (const Ref<SceneObject>& piece : course)
    area = {Min(area.minPos, piece->Position()), Max(area.maxPos, piece->Position())};
  return area;
}

void HoveringCourseCreator::ClearCourse() { DestroyAll(course); }

void HoveringCourseCreator::UpdateConfig() {
  for (const Ref<SceneObject>& child : Object().Children()) {
    if (const auto platform = child->Find<HoveringPlatform>()) platform->UpdateConfiguration();
  }
}

void HoveringCourseCreator::Generate() {
  if (!configuration) throw MissingReferenceError("The hover course " + Object().Path() + " has no configuration");
  ClearCourse();
  constructionType == CourseConstructionType::Tile ? GenerateTileBasedCourse() : GenerateSpecificBasedCourse();
}

HoveringPlatform& HoveringCourseCreator::AddPiece(const Template& prefab, const Block& block) {
  const auto furnish = [&](SceneObject& piece) {
    // The block's configuration is applied during set-up, before the callers read the piece's
    // height change or exit.
    auto& platform = piece.Get<HoveringPlatform>();
    platform.selectedConfiguration = block.platformConfiguration;
    platform.UpdateConfiguration();
  };
  course.emplace_back(Instantiate(prefab, {.parent = &Object(), .name = "Piece", .setUp = furnish}));
  return course.back()->Get<HoveringPlatform>();
}

void HoveringCourseCreator::GenerateTileBasedCourse() {
  Vector3 position;
  float heading = 0;
  for (const Block& block : blocks) {
    const auto* item = configuration->TryGetItem(block.type);
    // A type the configuration lacks moves nothing, but an item without a prefab still advances
    // the position below and so leaves a gap.
    if (!item) continue;
    if (item->prefab) {
      const HoveringPlatform& piece = AddPiece(item->prefab, block);
      // The height change carries on to later pieces either way; the flag only decides whether
      // this piece is lifted too. From height 0 with a change of 2, it stands at 0 when the flag
      // is set and at 2 otherwise, and the next starts from 2.
      const Vector3 raised = position + Vector3::Up() * piece.heightChange;
      piece.Object()
          .SetLocalPosition(piece.chanceHeightAfterPlacement ? position : raised)
          .SetLocalEulerAngles({0, heading, 0});
      position = raised;
    }
    const bool turns = block.type == ElementType::Right || block.type == ElementType::Left;
    // A corner piece has already been placed with the old heading; the turn affects the step away
    // from it. After a straight of size.z 10, a corner of size.x 6 stands 10 ahead, and the next
    // piece lies 6 to its side.
    if (turns) heading += block.type == ElementType::Right ? 90 : -90;
    position += Quaternion::Euler(0, heading, 0) * Vector3::Forward() * (turns ? item->size.x : item->size.z);
  }
}

void HoveringCourseCreator::GenerateSpecificBasedCourse() {
  // This layout runs in world space, unlike the tiles, so it starts from the object's own position
  // and forward direction.
  Vector3 position = Object().Position(), direction = Object().Forward();
  for (const Block& block : blocks) {
    const auto* item = configuration->TryGetItem(block.type);
    if (!item || !item->prefab) continue;
    const HoveringPlatform& piece = AddPiece(item->prefab, block);
    // The offset is applied first, in the piece's own axes, and the result is then turned to face
    // along the course.
    piece.Object().SetPosition(position).SetRotation(Quaternion::LookRotation(direction) *
                                                     Quaternion::Euler(block.rotationOffset));
    // The exit is read only after the piece is placed, so that the next one continues from its
    // final pose.
    position = piece.exitTransform->Position();
    direction = piece.exitTransform->Forward();
  }
}

}  // namespace orvessa::world
