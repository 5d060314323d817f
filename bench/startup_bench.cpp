#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "main/boot.h"
#include "main/drive/steps.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "screens/catalog/experience_list_item_controller.h"

namespace orvessa::main {
namespace {

using Clock = std::chrono::steady_clock;

/// A first start that passes the terms and the privacy policy and skips the sign-up.
constexpr std::string_view kFirstStart = R"(wait-for "@welcome_terms_title"
scroll 9000
tap "@welcome_terms_accept"
tap "@welcome_continue"
wait-for "@welcome_privacy_title"
scroll 9000
tap "@welcome_privacy_accept"
tap "@welcome_continue"
tap "@user_mgt_skip"
wait-for "@home_title"
)";

bool CatalogIsShown() { return Scene::Find<screens::ExperienceListItemController>() != nullptr; }

/// A returning user's start, from booting the app to the first drawn frame with a game of the catalog, at 60 frames
/// a second on the real clock, drawing every frame as the window does.
void StartToCatalog(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const TemporaryFolder folder;
  const AppOptions options{.dataFolder = folder.Path().string(), .language = "en", .seed = 1};
  Driver driver;
  AddAllSteps(driver);
  {
    // The driver counts its patience in frames, and the backend answers on the real clock.
    const Subscription pace =
        driver.frameEnded.Add([] { std::this_thread::sleep_for(std::chrono::microseconds(16'667)); });
    Application::Start([&] { Boot(options); });
    driver.RunScript(kFirstStart, "first start");
  }
  driver.screen.Draw();  // Makes the GL context, which a process makes once.
  Application::Shutdown();

  int frames = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Application::Start([&] { Boot(options); });
    Clock::time_point last = start, due = start;
    for (frames = 0; !CatalogIsShown(); ++frames) {
      if (Clock::now() - start > std::chrono::seconds(30)) {
        state.SkipWithError("The catalog did not appear");
        break;
      }
      const Clock::time_point now = Clock::now();
      FrameLoop::Step(std::chrono::duration<double>(now - std::exchange(last, now)).count());
      driver.screen.Draw();
      due = std::max(due + std::chrono::microseconds(16'667), Clock::now());
      std::this_thread::sleep_until(due);
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    Application::Shutdown();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(StartToCatalog)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvessa::main
