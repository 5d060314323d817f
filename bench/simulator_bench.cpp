// What the simulated engine costs for each of its 30 captures a second.
#include <benchmark/benchmark.h>

#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/motion_components.h"
#include "simulator/analysis/pipeline.h"
#include "simulator/body/body.h"
#include "simulator/picture/picture.h"
#include "simulator/picture/picture_camera.h"
#include "simulator/sensor_noise.h"

namespace orvessa::simulator {
namespace {

// The body and the noise outlive the iterations, so the passes run on through the movement instead
// of timing one pose again and again.
void CaptureBody(benchmark::State& state) {
  Body body;
  body.Set(Movement::Climb);
  SensorNoise noise(0);
  for (auto _ : state) {
    body.Advance(1.0f / kCapturesPerSecond);
    auto people = body.People();
    noise.Disturb(people, body.ability.sensorNoise);
    benchmark::DoNotOptimize(people);
  }
}
BENCHMARK(CaptureBody);

void AnalyzeBody(benchmark::State& state) {
  Pipeline pipeline;
  pipeline.Load(std::string(pose::Pose2DAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::Pose3DAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::PoseMetricsAnalytics::Identifier), "",
                R"({"MetricsConfig":"metrics.body.modelconfigjson"})");
  Capture capture{.people = Body().People()};
  for (auto _ : state) {
    // The people stay the same, but each pass carries a new number, so the pipeline gets a row of
    // captures and not one repeated.
    ++capture.number;
    // The filter accepts every name it is asked about, and turning the events into bytes is part
    // of the measured time.
    for (const auto& event : pipeline.Analyze(capture, [](std::string_view) { return true; })) {
      benchmark::DoNotOptimize(event->ToByteArray());
    }
  }
}
BENCHMARK(AnalyzeBody);

void PaintCameraPicture(benchmark::State& state) {
  const Lens lens{.width = PictureCamera::kSize, .height = PictureCamera::kSize};
  Body body;
  if (state.range(0)) body.TakePlace(Side::Right);
  const Bitmap room = DrawRoom(lens);
  Bitmap picture;
  // Assigning the room first wipes the people of the pass before. The copy of the background is
  // therefore timed, but drawing the room is not.
  for (auto _ : state) DrawPeople(picture = room, lens, body.People());
}
BENCHMARK(PaintCameraPicture)->ArgName("closeUp")->Arg(0)->Arg(1);

// Times the drawing that PaintCameraPicture does once, ahead of its loop.
void PaintRoom(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawRoom({.width = PictureCamera::kSize, .height = PictureCamera::kSize}));
}
BENCHMARK(PaintRoom);

}  // namespace
}  // namespace orvessa::simulator
