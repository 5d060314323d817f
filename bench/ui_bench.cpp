/*
 * Measures the user interface on two subjects: the sheet of every control, and a card whose layers
 * cover one another. The sheet's benchmarks either step the frame loop through TimeFrames, with a
 * different change before each frame, or time the draw list and the painting alone. Scene, device
 * and layout count are shared static state, so a benchmark sets them up itself and shuts the
 * application down when it ends.
 */
#include <benchmark/benchmark.h>

#include "content/kit/control_sheet.h"
#include "content/kit/kit.h"
#include "platform/core/files.h"
#include "platform/device/device.h"
#include "platform/render/texture.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/ui.h"

namespace orvessa {
namespace {

/// The sheet of every control, settled.
class ControlSheet {
 public:
  ControlSheet() {
    Log::SetConsoleLevel(LogLevel::Error);
    // The data folder is set before the sheet is built, so that whatever the controls look up
    // while being built already finds it.
    Device::SetDataFolder(folder_.Path());
    root = Instantiate(content::BuildControlSheet);
    for (int i = 0; i < 3; ++i) Step();
  }
  // The body of a destructor runs before the members go, so the temporary folder still exists
  // during the shutdown.
  ~ControlSheet() { Application::Shutdown(); }

  static void Step() { FrameLoop::Step(1.0 / 60); }

  /// Times frames, each after `change`, and counts the rectangles that they lay out.
  template <class Change>
  static void TimeFrames(benchmark::State& state, Change change) {
    const int64_t before = Ui::LayoutCount();
    for (auto _ : state) {
      change();
      Step();
    }
    // The counter is divided by the number of iterations: 300 rectangles over 100 frames show as
    // 3.
    state.counters["laid_out"] = {static_cast<double>(Ui::LayoutCount() - before), benchmark::Counter::kAvgIterations};
  }

  Ref<SceneObject> root;

 private:
  TemporaryFolder folder_;
};

void UiUnchangedFrame(benchmark::State& state) {
  ControlSheet sheet;
  sheet.TimeFrames(state, [] {});
}

void UiScrollingFrame(benchmark::State& state) {
  ControlSheet sheet;
  ScrollView& list = *sheet.root->FindInChildren<ScrollView>();
  float position = 0;
  sheet.TimeFrames(state, [&] { list.SetNormalizedPosition({0, position = Repeat(position + 0.01f, 1)}); });
}

void UiFrameWithANewText(benchmark::State& state) {
  ControlSheet sheet;
  Text& label = content::LabelOf(*sheet.root->FindDescendant("Banner"));
  int count = 0;
  // The number rises with each frame, so the label never gets the text it already has.
  sheet.TimeFrames(state, [&] { label.SetText(std::to_string(++count)); });
}

void UiDrawListOfAScreen(benchmark::State& state) {
  ControlSheet sheet;
  UiDrawList list;
  for (auto _ : state) Ui::Draw(list);
  state.counters["batches"] = static_cast<double>(list.Batches().size());
}

void UiPaintedScreen(benchmark::State& state) {
  ControlSheet sheet;
  OffscreenScreen screen;
  // The first drawing stays out of the timing, as it may include setup that later ones don't
  // repeat.
  screen.Draw();
  for (auto _ : state) state.counters["draw_calls"] = screen.Draw();
}

/// An instruction card over a level, at the landscape window's size: a dimmer, a framed panel with a gradient face,
/// a picture and a title. Each lies over most of the one before.
void UiPaintedCard(benchmark::State& state) {
  const TemporaryFolder folder;
  Log::SetConsoleLevel(LogLevel::Error);
  Device::SetDataFolder(folder.Path());
  Device::SetScreenSize({1280, 720});
  {
    using content::Theme;
    Canvas& canvas = content::MakeCanvas(Scene::Create("Card"));
    content::Cover(content::AddShape(canvas, "Dimmer", Theme::kScrim, {}, 0));
    Image& frame = content::AddShape(canvas, "Frame", Theme::kSurface, {}, 64);
    content::Cover(frame, Insets::All(28));
    Image& face = content::AddShape(frame, "Face", Theme::kPrimary, {}, 50);
    face.bottomColor = Theme::kPrimaryDeep;
    content::Cover(face, Insets::All(14));
    // The face lies 14 inside a frame of radius 64, and 64 - 14 = 50 keeps their corners
    // concentric. The mask takes the same 50, so that the children are cut along the edge of the
    // face.
    face.Object().Add<Mask>().cornerRadius = 50;
    Image& picture = content::AddShape(face, "Picture", Color::White(), {}, 0);
    // The opacity follows uv.x from 0 to 1, so the picture can't fully cover the face beneath it.
    picture.sprite = Sprite::FromTexture(PaintTexture(64, 64, [](Vector2 uv) { return Color{uv.x, uv.y, 1, uv.x}; }));
    content::Cover(picture, Insets::Symmetric(240, 80));
    content::AddLabel(face, "", Theme::kHud).SetText("Climb!");
    for (int i = 0; i < 3; ++i) FrameLoop::Step(1.0 / 60);
  }
  UiDrawList list;
  Ui::Draw(list);
  // Read before HideCovered changes the list, because the same list is asked again for the shaded
  // figure. The gap between the two is what the hiding saves.
  const float drawn = list.ShadedPixels();
  list.HideCovered();
  OffscreenScreen screen;
  screen.Draw();
  for (auto _ : state) state.counters["draw_calls"] = screen.Draw();
  state.counters["listed_kpx"] = drawn / 1000;
  state.counters["shaded_kpx"] = list.ShadedPixels() / 1000;
  Application::Shutdown();
}

BENCHMARK(UiUnchangedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiScrollingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiFrameWithANewText)->Unit(benchmark::kMicrosecond);
BENCHMARK(UiDrawListOfAScreen)->Unit(benchmark::kMicrosecond);
// Wall time also counts waiting for work done outside this thread, which its CPU time would leave
// out.
BENCHMARK(UiPaintedScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(UiPaintedCard)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvessa
