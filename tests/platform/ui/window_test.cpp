/*
 * Drives a window on a private X server: xdotool sends real clicks, keys and size changes, and a
 * component inside the running window waits for the effect of each before it goes on. The display
 * must come up before the window is made and outlive it, since its name is passed through the
 * environment. The window's loop runs until the component's routine ends or its deadline passes,
 * and the counts are checked after that. The last test takes the display away and expects the
 * window's constructor to throw.
 */
#include "platform/render/window/window.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/device/clipboard.h"
#include "platform/device/input.h"
#include "platform/render/quality.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_test.h"
#include "support/showcase_world.h"

namespace orvessa {
namespace {

/// An X server of the test's own, which is the process's display for as long as it lives.
class VirtualDisplay {
 public:
  // The server picks a display number and writes it to the pipe once it is ready, so reading it is
  // also the wait for the start. If the pipe or the server fails, the number stays empty.
  VirtualDisplay() {
    int ends[2];
    if (pipe(ends) != 0) return;
    const std::string descriptor = std::to_string(ends[1]);
    // Keys do not repeat (-r), or a stall between press and release would type a letter twice.
    const char* arguments[] = {"Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1600x1200x24", "-noreset",
                               "-r",   nullptr};
    if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) server_ = 0;
    // With this copy of the writing end open, a server that died silently would leave the read
    // below waiting for ever.
    close(ends[1]);
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number_ += digit;
    close(ends[0]);
    setenv("DISPLAY", (":" + number_).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  ~VirtualDisplay() {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    // A pid of 0 would make kill signal the test's own process group.
    if (server_ == 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  bool IsUp() const { return !number_.empty(); }

 private:
  pid_t server_ = 0;
  std::string number_;
};

/// Works the window from outside, as a person would.
class Visitor : public Component {
 public:
  int clicks = 0;
  bool finished = false;

 private:
  void OnFirstFrame() override { StartRoutine(Visit()); }
  void OnFrame() override {
    for (const InputEvent& event : Input::Events()) {
      if (const auto* text = std::get_if<TextEvent>(&event)) typed_ += text->text;
    }
    // A wait that never comes true would keep the loop turning, so the deadline ends it with
    // finished still false.
    if (std::chrono::steady_clock::now() > deadline_) Application::Quit();
  }

  static void Do(const std::string& actions) {
    EXPECT_EQ(std::system(("xdotool search --sync --name OrvessaTest " + actions).c_str()), 0) << actions;
  }
  Wait SizeIs(Vector2Int size) const {
    return Until([=] { return Device::ScreenSize() == size; });
  }
  Wait ClicksAre(int count) const {
    return Until([=, this] { return clicks == count; });
  }

  Routine Visit() {
    Do("windowfocus --sync %1 mousemove --window %1 500 20 click 1");
    co_await ClicksAre(1);
    Do("keydown --window 0 Up");
    co_await Until([] { return Input::IsHeld(Key::Up); });
    Do("keyup --window 0 Up type --window 0 Hi7");
    co_await Until([this] { return typed_ == "Hi7" && !Input::IsHeld(Key::Up); });

    Do("windowsize %1 801 603");
    co_await SizeIs({801, 603});
    // The button spans the right fifth of the width, here from 0.8 * 801 = 641. The click at 500
    // misses now and the one at 780 hits, so the count rises by one only.
    Do("mousemove --window %1 500 20 click 1 mousemove --window %1 780 20 click 1");
    co_await ClicksAre(2);

    Device::SetOrientation(Orientation::LandscapeLeft);
    co_await Seconds(0.2);
    Do("mousemove --window %1 1260 20 click 1");
    co_await ClicksAre(3);
    co_await SizeIs({1280, 720});
    Device::SetOrientation(Orientation::Portrait);
    co_await Seconds(0.2);
    co_await SizeIs({801, 603});

    // Routines go on while the application is paused, or nothing would map the window again.
    Do("windowunmap %1");
    co_await Until(Application::IsPaused);
    EXPECT_EQ(Time::UnscaledDelta(), 0);
    Do("windowmap %1");
    co_await While(Application::IsPaused);
    EXPECT_GT(Time::UnscaledDelta(), 0);

    Clipboard::SetText("שלום");
    EXPECT_EQ(Clipboard::Text(), "שלום");
    finished = true;
    Application::Quit();
  }

  std::string typed_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::minutes(10);
};

using WindowTest = test::SceneTest;

TEST_F(WindowTest, TakesRealClicksAndKeysThroughResizingTurningAndMinimising) {
  const VirtualDisplay display;
  ASSERT_TRUE(display.IsUp()) << "Xvfb did not start";
  Window window("OrvessaTest");
  window.Connect();
  QualitySettings::Get().level = 0;
  QualitySettings::Get().renderScale = 0.15f;
  test::showcase::Build();

  SceneObject& canvas = Scene::Create("Canvas").Add<Canvas>().Object();
  SceneObject& corner = AddUiChild(canvas, "Button");
  RectOf(corner).SetAnchors({0.8f, 0.8f}, {1, 1});
  corner.Add<Image>();
  auto& visitor = canvas.Add<Visitor>();
  visitor.Keep(corner.Add<Button>().onClick.Add([&] { ++visitor.clicks; }));

  window.Run();
  EXPECT_TRUE(visitor.finished);
  EXPECT_EQ(visitor.clicks, 3);
}

TEST_F(WindowTest, SaysSoWhenThereIsNoDisplay) {
  for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  // Names no real Wayland server, so SDL cannot fall back on the desktop's.
  setenv("WAYLAND_DISPLAY", "none", 1);
  EXPECT_THAT([] { Window window("Orvessa"); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

}  // namespace
}  // namespace orvessa

/// SDL talks to D-Bus, which never frees its connection table.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1\n"; }
