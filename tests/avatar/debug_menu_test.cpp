/*
 * Operates the debug menu with simulated touches and its record button with direct calls. A touch
 * is a series of pointer events, one to a frame, and the menu turns it into opening or closing the
 * toolbar or the visualizer bar. The button test goes from no engine controller to one that is
 * idle, and expects the button to go by what the recorder really does.
 */
#include "avatar/debug/debug_menu.h"
#include "engine/components/tavrin_component_controller.h"
#include "engine/recording/recording_creator.h"
#include "platform/device/input.h"
#include "platform/scene/frame_loop.h"
#include "platform/ui/graphics/image.h"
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

  // Runs a frame after each event, so that the menu handles them one at a time and in order.
  static void Send(PointerEvent::Kind kind, Vector2 at) {
    Input::Push(PointerEvent{kind, at});
    FrameLoop::Step(1.0 / 60);
  }
  /// Presses, then moves by each offset in turn, then lets go.
  static void Touch(std::initializer_list<Vector2> path) {
    Vector2 at{300, 300};
    Send(PointerEvent::Kind::Down, at);
    // Offsets add up: {0, 150} and then {-150, 0} lead from (300, 300) to (150, 450).
    for (Vector2 step : path) Send(PointerEvent::Kind::Move, at += step);
    Send(PointerEvent::Kind::Up, at);
  }

  // The order of these members matters: the root must exist before its children and the menu are
  // added, and all of them before the constructor body wires them up.
  SceneObject& root = Scene::Create("Menu");
  SceneObject& toolbar = root.AddChild("Toolbar");
  SceneObject& bar = root.AddChild("Bar");
  TavrinDebugMenuController& menu = root.Add<TavrinDebugMenuController>();
};

TEST_F(DebugMenu, ASwipeActsOncePerTouchAndOnlyBeyondItsRange) {
  const float up = 150;
  // The first move exceeds the range and uses up the touch, so the leftward move that follows has
  // no effect.
  Touch({{0, up}, {-150, 0}});
  EXPECT_TRUE(toolbar.IsActiveSelf()) << "upward, first";
  EXPECT_FALSE(bar.IsActiveSelf()) << "the same touch acts no more";
  Touch({{-150, 0}});
  EXPECT_FALSE(toolbar.IsActiveSelf()) << "a leftward swipe first closes the open toolbar";
  Touch({{-150, 0}});
  EXPECT_TRUE(bar.IsActiveSelf());
  // The range is exclusive: with swipeRange at 100, a move of 100 does nothing and one of 101
  // counts.
  Touch({{0, 100}});
  EXPECT_TRUE(bar.IsActiveSelf()) << "100 pixels do not exceed the range";
  Touch({{0, 101}});
  EXPECT_FALSE(bar.IsActiveSelf()) << "an upward swipe first closes the open bar";
}

TEST_F(DebugMenu, TheRecordButtonTurnsRedOnlyWhileTheRecorderRecords) {
  using State = RecordButtonController::RecordButtonState;
  SceneObject& button = root.AddChild("Record");
  Image& image = button.Add<Image>();
  // An unusual colour, so that a button left red or reset to some default would be noticed below.
  image.color = {0.2f, 0.4f, 0.6f, 1};
  auto& record = root.Add<RecordButtonController>();
  record.recordButton = button;
  FrameLoop::Step(1.0 / 60);

  // With no controller in the scene the press is logged and the button stays as it was.
  record.Record();
  EXPECT_TRUE(log.Has("Tavrin Controller Not Found!"));
  EXPECT_EQ(record.State(), State::Waiting);

  // A controller whose components never start: the recorder declines, and the button must not claim otherwise.
  SceneObject& engineObject = Scene::Create("Engine", false);
  auto& controller = engineObject.Add<engine::TavrinComponentController>();
  controller.initializeEngineOnStartup = false;
  controller.startComponentsOnStartup = false;
  engineObject.SetActive(true);
  FrameLoop::Step(1.0 / 60);
  record.Record();
  ASSERT_TRUE(engineObject.Find<engine::RecordingCreator>()) << "the recorder is added on demand";
  EXPECT_FALSE(engineObject.Get<engine::RecordingCreator>().IsRecording());
  EXPECT_EQ(record.State(), State::Waiting);
  EXPECT_EQ(image.color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // Had the refused press been taken for a running recording, this one would try to stop it.
  record.Record();
  EXPECT_EQ(record.State(), State::Waiting) << "a second press asks again rather than stopping";
}

}  // namespace
}  // namespace orvessa::avatar
