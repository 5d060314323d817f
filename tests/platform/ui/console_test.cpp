/*
 * Checks the debug console, first through its command registry and then through its panel.
 * Commands append a letter to a shared string, so its content shows which ones ran and in which
 * order. The panel case sends real key and pointer events and draws between them, and a button
 * below the panel shows whether clicks get through.
 */
#include "canvas_test.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/debug_console.h"
#include "support/screenshots.h"

namespace orvessa::test {
namespace {

using ::testing::ElementsAre;

class ConsoleTest : public CanvasTest {
 protected:
  static void Press(Key key) {
    SendInput(KeyEvent{key, true});
    SendInput(KeyEvent{key, false});
  }

  std::string ran;
};

TEST_F(ConsoleTest, RunsTheNewestCommandOfANameForAsLongAsItIsRegistered) {
  Subscription finish = DebugConsole::Register({"FinishExperience", "Finishes the Experience", [&] { ran += "f"; }});
  Subscription older = DebugConsole::Register({"Cheat", "", [&] { ran += "1"; }});
  Subscription newer = DebugConsole::Register({"Cheat", "", [&] { ran += "2"; }});
  const Subscription broken = DebugConsole::Register({"Broken", "", [] { throw std::runtime_error("boom"); }});
  // The name registered twice is listed once, at the place of its first registration.
  EXPECT_THAT(DebugConsole::Names(), ElementsAre("FinishExperience", "Cheat", "Broken"));

  EXPECT_TRUE(DebugConsole::Run("Cheat"));
  // Uncovers the older command of the same name, hence 2 and then 1 in the result.
  newer.Cancel();
  EXPECT_TRUE(DebugConsole::Run("Cheat"));
  // A command that throws still counts as run; its error goes to the log.
  EXPECT_TRUE(DebugConsole::Run("Broken"));
  EXPECT_EQ(log.TakeErrors("boom"), 1);
  finish.Cancel();
  EXPECT_FALSE(DebugConsole::Run("FinishExperience"));
  EXPECT_FALSE(DebugConsole::Run("Nothing"));
  EXPECT_EQ(ran, "21");
}

TEST_F(ConsoleTest, TheKeyOpensAPanelWhoseButtonsRunTheCommands) {
  const Subscription finish =
      DebugConsole::Register({"FinishExperience", "Finishes the Experience", [&] { ran += "f"; }});
  InputField& field = AddAt(root, {0, 0, 300, 80}).Add<InputField>();
  field.Focus();
  Press(Key::BackQuote);
  EXPECT_FALSE(DebugConsole::IsOpen()) << "The key is typed into the field";
  field.Unfocus();
  Press(Key::BackQuote);
  ASSERT_TRUE(DebugConsole::IsOpen());

  // A click on the first button of the panel, which stands at the top left over a button of the UI.
  int clicksBelow = 0;
  // Covers the top 260 units, so it lies under the point clicked below, at a height of 908.
  AddAt(root, {0, 700, 540, 260}).Add<Button>().onClick.Add([&] { ++clicksBelow; }).Detach();
  OffscreenScreen screen;
  using enum PointerEvent::Kind;
  // One event for each frame, with a draw after it, so that every event meets a panel already laid
  // out and drawn.
  for (PointerEvent::Kind kind : {Move, Move, Down, Up, Move}) {
    Input::Push(PointerEvent{kind, {60, 960 - 52}});
    Step();
    screen.Draw();
  }
  EXPECT_EQ(ran, "f");
  EXPECT_EQ(clicksBelow, 0);
  KeepScreenshot(screen.Capture(), "console");
  Press(Key::BackQuote);
  EXPECT_FALSE(DebugConsole::IsOpen());
  // Draws once without the panel before the tap that must reach the button.
  screen.Draw();
  TapAt({60, 960 - 52});
  EXPECT_EQ(clicksBelow, 1) << "A closed panel covers nothing";
}

}  // namespace
}  // namespace orvessa::test
