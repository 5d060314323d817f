/*
 * Checks which of two targets the single on-screen marker follows, and where it is drawn when that
 * target lies behind the camera. Moving or destroying a target shows only after the marker's next
 * refresh, so the waits fall on either side of it.
 */
#include "content/missions/target_markers.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_test.h"

namespace orvessa::requirements {
namespace {

using ObjectIndicatorsTest = test::SceneTest;

TEST_F(ObjectIndicatorsTest, TheNearestTargetIsMarkedAndOneBehindIsPinnedOnItsOwnSide) {
  SceneObject& eye = Scene::Create("Eye");
  eye.Add<Camera>();
  SceneObject& ahead = Scene::Create("Ahead").SetPosition({0, 0, 10});
  SceneObject& behind = Scene::Create("Behind").SetPosition({-5, 0, -20});
  Instantiate([&](SceneObject& root) { content::AddTargetMarkers(root, eye); });
  content::MarkTarget(ahead, {1, 0, 0, 1}, 0);
  content::MarkTarget(behind, {0, 0, 1, 1}, 0);
  const auto markerPosition = [] {
    const auto markers = Scene::FindAll<ObjectIndicatorUIItem>();
    EXPECT_EQ(markers.size(), 1);
    return RectOf(*markers.at(0)).AnchoredPosition();
  };
  Step(2);
  EXPECT_NEAR(markerPosition().Length(), 0, 1);

  // The target behind is about 20.6 away, so moving this one from 10 to 50 makes the other the
  // nearest.
  ahead.SetPosition({0, 0, 50});
  RunFor(0.5);
  EXPECT_NEAR(markerPosition().Length(), 0, 1) << "until the next refresh";
  RunFor(0.6);
  // Left of the middle, as the target is at x = -5, and halfway up, as it is level with the
  // camera.
  EXPECT_LT(markerPosition().x, -100);
  EXPECT_NEAR(Scene::Find<ObjectIndicatorUIItem>()->Object().Position().y, Camera::Main()->PixelRect().height / 2, 1);

  behind.Destroy();
  RunFor(1.1);
  EXPECT_NEAR(markerPosition().Length(), 0, 1);
}

}  // namespace
}  // namespace orvessa::requirements
