#include "avatar/debug/debug_menu.h"
#include "platform/device/input.h"
#include "platform/scene/frame_loop.h"
#include "support/scene_test.h"

namespace orvessa::avatar {
namespace {

class DebugMenu : public test::SceneTest {
 protected:
  DebugMenu() {
    menu.swipeRange = 100;
    menu.toolbar = toolbar;
    menu.visualizerBar = bar;
    toolbar.SetActive(false);
    bar.SetActive(false);
  }

  static void Send(PointerEvent::Kind kind, Vector2 at) {
    Input::Push(PointerEvent{kind, at});
    FrameLoop::Step(1.0 / 60);
  }
  /// Presses, then moves by each offset in turn, then lets go.
  static void Touch(std::initializer_list<Vector2> path) {
    Vector2 at{300, 300};
    Send(PointerEvent::Kind::Down, at);
    for (Vector2 step : path) Send(PointerEvent::Kind::Move, at += step);
    Send(PointerEvent::Kind::Up, at);
  }

  SceneObject& root = Scene::Create("Menu");
  SceneObject& toolbar = root.AddChild("Toolbar");
  SceneObject& bar = root.AddChild("Bar");
  TavrinDebugMenuController& menu = root.Add<TavrinDebugMenuController>();
};

TEST_F(DebugMenu, ASwipeActsOncePerTouchAndOnlyBeyondItsRange) {
  const float up = 150;
  Touch({{0, up}, {-150, 0}});
  EXPECT_TRUE(toolbar.IsActiveSelf()) << "upward, first";
  EXPECT_FALSE(bar.IsActiveSelf()) << "the same touch acts no more";
  Touch({{-150, 0}});
  EXPECT_FALSE(toolbar.IsActiveSelf()) << "a leftward swipe first closes the open toolbar";
  Touch({{-150, 0}});
  EXPECT_TRUE(bar.IsActiveSelf());
  Touch({{0, 100}});
  EXPECT_TRUE(bar.IsActiveSelf()) << "100 pixels do not exceed the range";
  Touch({{0, 101}});
  EXPECT_FALSE(bar.IsActiveSelf()) << "an upward swipe first closes the open bar";
}

}  // namespace
}  // namespace orvessa::avatar
