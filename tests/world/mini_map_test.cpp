/*
 * Checks the mini map, which draws a line through a course's checkpoints and keeps one marker for
 * each marked object. The fixture builds the course, the creator and the marked objects
 * separately, because the order in which they appear is part of what is tested. The creator does
 * its work as frames pass, so every check follows a Step.
 */
#include "world/scene/mini_map.h"
#include "platform/render/effects/line_renderer.h"
#include "support/scene_test.h"
#include "world/builders/hover_course/hovering_course_creator.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/builders/hover_course/race.h"

namespace orvessa::world {
namespace {

using Type = MiniMapObject::MiniMapObjectType;

class MiniMapTest : public test::SceneTest {
 protected:
  /// A course of one piece whose checkpoints stand at these places.
  static void AddCourse(const std::vector<Vector3>& checkpoints) {
    Instantiate([&](SceneObject& root) {
      auto& course = root.Add<HoveringCourseCreator>();
      SceneObject& piece = root.AddChild("Piece");
      auto& platform = piece.Add<HoveringPlatform>();
      // The piece owns the checkpoints and the course lists the piece, so the outline is reached
      // through both.
      for (const Vector3 place : checkpoints) {
        platform.checkpoints.push_back(piece.AddChild("Gate", place).Add<CourseCheckpoint>());
      }
      course.course = {piece};
    });
  }

  Ref<MiniMapObjectsCreator> AddCreator() {
    Ref<MiniMapObjectsCreator> creator;
    Instantiate([&](SceneObject& root) {
      creator = root.Add<MiniMapObjectsCreator>();
      creator->container = root.AddChild("Markers");
      creator->miniMap = root.AddChild("Outline").Add<LineRenderer>();
      creator->types = {{Type::Bot, [](SceneObject& marker) { marker.name = "BotMarker"; }},
                        {Type::Player, [](SceneObject& marker) { marker.name = "Dropped"; }},
                        {Type::Player, [](SceneObject& marker) { marker.name = "PlayerMarker"; }}};
    });
    return creator;
  }

  static SceneObject& AddMarked(Type type, Vector3 position) {
    return Instantiate([type](SceneObject& root) { root.Add<MiniMapObject>().type = type; }, position, {});
  }
};

TEST_F(MiniMapTest, OutlinesTheCourseThroughItsCheckpointsAndClosesANearLoop) {
  // The ends lie 8 or 12 apart on the ground. The nearer pair is joined by repeating the first
  // point, which makes five points out of four.
  for (const auto& [last, closed] : std::vector<std::pair<Vector3, bool>>{{{8, 2, 0}, true}, {{12, 2, 0}, false}}) {
    // The second round needs a scene without the first round's course.
    RestartProcess();
    AddCourse({{0, 1, 0}, {0, 3, 40}, {30, 1, 40}, last});
    const auto creator = AddCreator();
    Step();
    const auto& points = creator->miniMap->points;
    ASSERT_EQ(points.size(), closed ? 5u : 4u) << last.x;
    EXPECT_EQ(points[1], (Vector3{0, 0, 40})) << "on the ground plane";
    if (closed) EXPECT_EQ(points.back(), points.front());
  }
}

TEST_F(MiniMapTest, MarksEveryObjectOnceByItsTypeAndFollowsIt) {
  // One object exists before the creator and one comes after it has started, so both ways of being
  // noticed are covered.
  SceneObject& early = AddMarked(Type::Player, {1, 0, 2});
  const auto creator = AddCreator();
  Step();
  SceneObject& late = AddMarked(Type::Bot, {5, 0, 5});
  Step(2);
  const auto markers = creator->container->ChildList();
  ASSERT_EQ(markers.size(), 2u) << "one each, however they were found";
  EXPECT_EQ(markers[0]->name, "PlayerMarker") << "a later entry of a type replaces an earlier one";
  EXPECT_EQ(markers[1]->name, "BotMarker");
  late.SetPosition({9, 0, -3});
  // The marker handles were taken before this, and the count below still includes the marker of
  // the destroyed object.
  early.Destroy();
  Step();
  EXPECT_EQ(markers[1]->Position(), (Vector3{9, 0, -3}));
  EXPECT_EQ(creator->container->ChildCount(), 2) << "a marker stays when its object goes";
}

}  // namespace
}  // namespace orvessa::world
