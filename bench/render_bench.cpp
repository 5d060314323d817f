#include <benchmark/benchmark.h>

#include "../tests/support/showcase_world.h"
#include "platform/device/device.h"
#include "platform/render/quality.h"
#include "platform/render/texture.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"

namespace orvessa {
namespace {

void DrawFrames(benchmark::State& state) {
  FrameLoop::Step(1.0 / 30);
  OffscreenScreen screen;
  state.counters["draw_calls"] = screen.Draw();
  for (auto _ : state) screen.Draw();
  Application::Shutdown();
}

/// The count is of the whole frame: shadow map, scene and composition.
void ThousandCopiesOfOneMesh(benchmark::State& state) {
  SceneObject& root = Scene::Create("Root");
  root.AddChild("Camera", {0, 8, -30}).Add<Camera>();
  root.AddChild("Sun").SetLocalEulerAngles({50, 40, 0}).Add<Light>();
  const MeshPtr mesh = shapes::Rock(0.25f, 1).Build();
  for (int i = 0; i < 1000; ++i) AddMeshChild(root, "Rock", mesh, {i % 25 * 0.6f - 7, i / 25 * 0.5f, 0});
  DrawFrames(state);
}
BENCHMARK(ThousandCopiesOfOneMesh)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A frame at 540 x 960 for each of the app's four performance profiles; 1/35 is the default one.
void ShowcaseFrame(benchmark::State& state) {
  QualitySettings::Get() = {.level = static_cast<int>(state.range(0)), .renderScale = state.range(1) / 100.0f};
  test::showcase::Build();
  Light::Sun()->castsShadows = state.range(0) > 0;
  DrawFrames(state);
}
BENCHMARK(ShowcaseFrame)
    ->ArgNames({"quality", "scale_percent"})
    ->Args({0, 15})
    ->Args({1, 35})
    ->Args({1, 50})
    ->Args({3, 70})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

/// A catalog picture's first showing, with or without its smaller levels, and an empty frame that waits for it.
void UploadPicture(benchmark::State& state) {
  OffscreenScreen screen;
  screen.Draw();
  const Bitmap pixels = PaintTexture(960, 540, [](Vector2 uv) { return Color{uv.x, uv.y, 0.5f, 1}; })->Pixels();
  for (auto _ : state) {
    const ImageTexture picture(pixels, {.mipmaps = state.range(0) != 0});
    picture.Bind(*screen.Gl(), 0);
    screen.Draw();
  }
  Application::Shutdown();
}
BENCHMARK(UploadPicture)
    ->ArgNames({"mipmaps"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

/// A landscape frame of nothing but a night sky with two planets, turned to a heading in degrees, at the default
/// profile's quality. At a scale of 5 percent the picture is 84 x 47: what is left is the work for the triangles.
void NightSkyFrame(benchmark::State& state) {
  QualitySettings::Get() = {.level = 1, .renderScale = state.range(1) / 100.0f};
  Device::SetScreenSize({1280, 720});
  SceneObject& root = Scene::Create("Root");
  AddSkyAndSun(root, Sky::Aurora());
  root.AddChild("Camera").SetLocalEulerAngles({-8, static_cast<float>(state.range(0)), 0}).Add<Camera>();
  DrawFrames(state);
}
BENCHMARK(NightSkyFrame)
    ->ArgNames({"heading", "scale_percent"})
    ->Args({0, 5})
    ->Args({180, 5})
    ->Args({0, 35})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace orvessa
