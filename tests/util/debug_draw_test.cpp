#include <gtest/gtest.h>

#include "platform/render/effects/debug_lines.h"
#include "support/math_matchers.h"
#include "support/scene_test.h"
#include "util/debug_draw_utils.h"

namespace orvessa::util {
namespace {

using test::Near;

class DebugDraw : public test::SceneTest {
 protected:
  DebugDraw() { Scene::Create("View").Add<DebugLinesView>(); }
};

TEST_F(DebugDraw, ACrossAndAPlaneAreTheirLines) {
  constexpr Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
  DebugDrawUtils::DrawCross({1, 0, 0}, {0, 1, 0}, {5, 5, 5});
  const auto& lines = DebugLines::Current();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[2].to, Near(Vector3{0, 0, 1})) << "to the point a × b";
  EXPECT_EQ(lines[2].color, kRed);
  EXPECT_EQ(lines[0].color, kGreen);
  Step();
  EXPECT_TRUE(lines.empty()) << "for one frame";

  // A normal along +z is crossed with +y: the corners of the diamond are 2 m out along x and y.
  DebugDrawUtils::DrawPlane({0, 0, 0}, {0, 0, 2});
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_THAT(lines[0].from, Near(Vector3{-2, 0, 0}));
  EXPECT_THAT(lines[0].to, Near(Vector3{2, 0, 0}));
  EXPECT_THAT(lines[1].from, Near(Vector3{0, -2, 0}));
  EXPECT_EQ(lines.back().color, kRed);
  EXPECT_THAT(lines.back().to, Near(Vector3{0, 0, 2}));
  Step();
  ASSERT_EQ(lines.size(), 1u) << "the normal stays 2 s";
  RunFor(2.1);
  EXPECT_TRUE(lines.empty());

  // Any other normal is crossed with +z.
  DebugDrawUtils::DrawPlane({1, 1, 1}, {0, 3, 0});
  EXPECT_NEAR(Distance(lines[0].from, {1, 1, 1}), 3, 1e-5f);
  EXPECT_NEAR(Dot(lines[0].from - Vector3{1, 1, 1}, {0, 1, 0}), 0, 1e-5f);
}

}  // namespace
}  // namespace orvessa::util
