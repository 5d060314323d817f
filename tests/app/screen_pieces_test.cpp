/*
 * Plays screen slides and a sprite toggle over simulated time, checking positions, callbacks and
 * alpha at chosen moments.
 */
#include "app/ui/screen_transition_animator.h"
#include "app/ui/sprite_toggle.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "support/scene_test.h"

namespace orvessa::app {
namespace {

using ScreenPiecesTest = test::SceneTest;

TEST_F(ScreenPiecesTest, AScreenSlidesInAndOutOnTheSideWhereReadingStarts) {
  for (const bool isRtl : {false, true}) {
    SceneObject& stack = Scene::Create("Stack");
    RectOf(stack).SetSizeDelta({1080, 1920});
    SceneObject& screen = AddUiChild(stack, "Screen");
    // The stack's width of 1080 plus a margin of 50, to the left for left-to-right reading and to
    // the right otherwise.
    const float outside = isRtl ? 1130 : -1130;
    int finished = 0;

    ScreenTransitionAnimator::StartOpeningScreenTransitionAnimation(screen, [&] { ++finished; }, isRtl);
    EXPECT_EQ(screen.LocalPosition().x, outside);
    // The two waits bracket the slide's length: it is still running after 0.7 s and done by 0.9 s,
    // with a single callback.
    RunFor(0.7);
    EXPECT_EQ(finished, 0);
    RunFor(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screen.LocalPosition().x, 0);

    ScreenTransitionAnimator::StartClosingScreenTransitionAnimation(screen, nullptr, isRtl);
    RunFor(0.9);
    EXPECT_EQ(screen.LocalPosition().x, outside);
  }
}

TEST_F(ScreenPiecesTest, ASpriteToggleOverrulesRunningFades) {
  auto& toggle = Scene::Create("Star").Add<SpriteToggle>();
  toggle.imageOn = AddUiChild(toggle.Object(), "On").Add<Image>();
  toggle.imageOff = AddUiChild(toggle.Object(), "Off").Add<Image>();
  // Left running, this fade would bring the image to 0 within the second below, so SetState has to
  // stop it.
  TweenAlpha(*toggle.imageOn, 0, 0.5f);
  toggle.SetState(true);
  RunFor(1);
  EXPECT_EQ(toggle.imageOn->Alpha(), 1);
  EXPECT_EQ(toggle.imageOff->Alpha(), 0);
}

}  // namespace
}  // namespace orvessa::app
