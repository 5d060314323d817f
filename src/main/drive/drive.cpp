#include "main/drive/drive.h"

#include <sys/resource.h>

#include <algorithm>
#include <iostream>
#include <iterator>

#include "main/boot.h"
#include "main/drive/steps.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/scene/application.h"

namespace orvessa::main {
namespace {

/// Drawing every frame for the statistics would make a long script crawl.
constexpr size_t kFramesPerDrawSample = 30;

std::string StatsJson(std::vector<float> logicMilliseconds, int maxDrawCalls) {
  std::ranges::sort(logicMilliseconds);
  const size_t frames = logicMilliseconds.size();
  const auto percentile = [&](size_t percent) { return frames ? logicMilliseconds[frames * percent / 100] : 0; };
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return fmt::format(
      R"({{"frames": {}, "logic_ms_p50": {:.3f}, "logic_ms_p99": {:.3f}, "draw_calls_max": {}, "peak_rss_mb": {}}})"
      "\n",
      frames, percentile(50), percentile(99), maxDrawCalls, usage.ru_maxrss / 1024);
}

void Play(Driver& driver, const DriveOptions& options) {
  Application::Start([app = options.app] {
    Device::SetUrlOpener([](const std::string& url) { Log::Info("Opening {}", url); });
    Boot(app);
  });

  int maxDrawCalls = 0;
  const Subscription countDrawCalls = driver.frameEnded.Add([&] {
    if (options.statsFile.empty() || driver.LogicMilliseconds().size() % kFramesPerDrawSample != 1) return;
    maxDrawCalls = std::max(maxDrawCalls, driver.screen.Draw());
  });

  if (options.script == "-") {
    driver.RunScript(std::string(std::istreambuf_iterator(std::cin), {}), "standard input");
  } else {
    driver.RunFile(options.script);
  }
  if (!options.statsFile.empty()) {
    WriteFileAtomically(options.statsFile, StatsJson(driver.LogicMilliseconds(), maxDrawCalls));
  }
}

}  // namespace

int Drive(DriveOptions options) {
  const TemporaryFolder emptyFolder;
  if (options.app.dataFolder.empty()) options.app.dataFolder = emptyFolder.Path();
  if (options.app.language.empty()) options.app.language = "en";
  if (!options.app.seed) options.app.seed = 1;
  Log::SetConsoleLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  Time::UseSteppedClock(Time::UtcNow());

  Driver driver;
  AddAllSteps(driver);
  try {
    Play(driver, options);
    Application::Shutdown();
    driver.CheckLog();
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    Application::Shutdown();
    return 1;
  }
}

}  // namespace orvessa::main
