/*
 * Measures what the frame loop costs for a scene of many components, next to a plain loop that
 * calls the same hook directly. Populate fills the scene and lets it settle, and RunFrames times
 * the frames and counts their allocations. The scene is reached through static calls, so each
 * benchmark ends with a shutdown before the next one fills it again.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"

namespace orvessa {

class BenchCounter : public Component {
 public:
  void OnFrame() override { ++count_; }

 private:
  int count_ = 0;
};

namespace {

constexpr int kComponents = 10'000;

struct Hookless : Component {};

// The condition never holds, so the routine stays at its first wait for the whole run.
Routine WaitForEver() {
  co_await Until([] { return false; });
}

template <class T>
std::vector<T*> Populate(int count) {
  std::vector<T*> components;
  for (int i = 0; i < count; ++i) components.push_back(&Scene::Create("Object").Add<T>());
  // These steps run before the timing, which keeps the work of the first frames out of the result.
  for (int frame = 0; frame < 4; ++frame) FrameLoop::Step(0.02);
  return components;
}

void RunFrames(benchmark::State& state) {
  const long long before = bench::ThreadAllocations();
  for (auto _ : state) FrameLoop::Step(1.0 / 60);
  const long long during = bench::ThreadAllocations() - before;
  // This is the total over all iterations and not a mean, so one allocation a frame adds 1000 over
  // 1000 frames.
  state.counters["allocations"] = static_cast<double>(during);
  Application::Shutdown();
}

/// The yardstick for UpdatingComponents: the same virtual calls on the same objects.
void PlainLoopOfVirtualCalls(benchmark::State& state) {
  const std::vector<BenchCounter*> counters = Populate<BenchCounter>(kComponents);
  for (auto _ : state) {
    for (BenchCounter* counter : counters) counter->OnFrame();
  }
  Application::Shutdown();
}
BENCHMARK(PlainLoopOfVirtualCalls);

void UpdatingComponents(benchmark::State& state) {
  Populate<BenchCounter>(kComponents);
  RunFrames(state);
}
BENCHMARK(UpdatingComponents);

/// A frame with so many components that have no hook, and one waiting routine.
void IdleFrame(benchmark::State& state) {
  // front() needs at least one component, which both arguments, 1 and 10000, give.
  Populate<Hookless>(static_cast<int>(state.range(0))).front()->StartRoutine(WaitForEver());
  RunFrames(state);
}
BENCHMARK(IdleFrame)->Arg(1)->Arg(kComponents);

}  // namespace
}  // namespace orvessa
