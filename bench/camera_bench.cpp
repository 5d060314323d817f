// What the camera engine costs: the pose model alone, and the whole way from a video's frame to the engine's events.
// Arguments: the model's threads (0 for one each processor). Run from the repository's root, after the build has made
// the models and the camera journeys' video.
#include <benchmark/benchmark.h>

#include "camera/camera_body_source.h"
#include "pose/descriptors/body_pose_components.h"
#include "pose/descriptors/hand_components.h"
#include "pose/descriptors/motion_components.h"
#include "pose/descriptors/presence_components.h"
#include "simulator/analysis/pipeline.h"
#include "vision/frame_source.h"
#include "vision/hand_model.h"

namespace orvessa::camera {
namespace {

std::filesystem::path Video() { return vision::PoseModel::DefaultFolder().parent_path() / "camera-files/catcher.avi"; }

vision::Picture FirstFrame() { return *vision::FrameSource::OpenFile(Video())->Next(); }

/// An open hand held up close to the camera.
std::filesystem::path HandPicture() {
  return vision::PoseModel::DefaultFolder().parent_path() / "camera-files/hand.png";
}

void PoseDetector(benchmark::State& state) {
  vision::SetModelThreads(int(state.range(0)));
  vision::PoseModel model;
  const vision::Picture frame = FirstFrame();
  for (auto _ : state) benchmark::DoNotOptimize(model.Detect(frame));
}
BENCHMARK(PoseDetector)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

void PoseLandmarks(benchmark::State& state) {
  vision::SetModelThreads(int(state.range(1)));
  vision::PoseModel model(vision::PoseModel::DefaultFolder(), vision::ModelQuality(state.range(0)));
  const vision::Picture frame = FirstFrame();
  const vision::Region region = model.Detect(frame).at(0).BodyRegion();
  for (auto _ : state) benchmark::DoNotOptimize(model.Landmarks(frame, region));
}
BENCHMARK(PoseLandmarks)
    ->ArgNames({"quality", "threads"})
    ->ArgsProduct({{0, 1, 2}, {1, 4, 0}})
    ->Unit(benchmark::kMillisecond);

void PalmDetector(benchmark::State& state) {
  vision::SetModelThreads(int(state.range(0)));
  vision::HandModel model;
  const vision::Picture frame = *vision::FrameSource::OpenFile(HandPicture())->Next();
  for (auto _ : state) benchmark::DoNotOptimize(model.FindHands(frame));
}
BENCHMARK(PalmDetector)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

void HandLandmarks(benchmark::State& state) {
  vision::SetModelThreads(int(state.range(0)));
  vision::HandModel model;
  const vision::Picture frame = *vision::FrameSource::OpenFile(HandPicture())->Next();
  const vision::Region region = model.FindHands(frame).at(0);
  for (auto _ : state) benchmark::DoNotOptimize(model.Landmarks(frame, region));
}
BENCHMARK(HandLandmarks)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

/// A video's frame read and decoded, the person followed by the pose model and turned into a skeleton, and the
/// analysis of a body game's components made into the bytes that the app receives: one capture of the camera engine.
void CameraFrameToEvents(benchmark::State& state) {
  CameraBodySource source({.file = Video(), .threads = int(state.range(0))});
  simulator::Pipeline pipeline;
  pipeline.Load(std::string(pose::Pose2DAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::Pose3DAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::PosePresenceAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::PoseMetricsAnalytics::Identifier), "",
                R"({"MetricsConfig":"metrics.body.modelconfigjson"})");
  std::int64_t number = 0;
  std::int64_t seen = 0;
  for (auto _ : state) {
    const BodySample sample = source.Take(++number);
    seen += std::ssize(sample.capture.people);
    for (const auto& event : pipeline.Analyze(sample.capture, [](std::string_view) { return true; })) {
      benchmark::DoNotOptimize(event->ToByteArray());
    }
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["people"] = double(seen) / double(std::max<std::int64_t>(number, 1));
}
BENCHMARK(CameraFrameToEvents)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

/// A hand held up close to the camera, followed from frame to frame, its fingers given by the hand model, and the
/// analysis of a finger game's components made into bytes: one capture of a hand level.
void CameraHandFrameToEvents(benchmark::State& state) {
  CameraBodySource source({.file = HandPicture(), .threads = int(state.range(0))});
  simulator::Pipeline pipeline;
  pipeline.Load(std::string(pose::HandPalmDetectorAnalytics::Identifier), "", "{}");
  pipeline.Load(std::string(pose::HandPoseAnalytics::Identifier), "", "{}");
  std::int64_t number = 0;
  std::int64_t seen = 0;
  for (auto _ : state) {
    const BodySample sample = source.Take(++number, Look::HandsAlone);
    seen += std::ssize(sample.capture.people);
    for (const auto& event : pipeline.Analyze(sample.capture, [](std::string_view) { return true; })) {
      benchmark::DoNotOptimize(event->ToByteArray());
    }
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hands"] = double(seen) / double(std::max<std::int64_t>(number, 1));
}
BENCHMARK(CameraHandFrameToEvents)->ArgName("threads")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvessa::camera
