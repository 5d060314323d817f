/*
 * Plays a script against the whole app within one process and turns the outcome into an exit code.
 * Defaults that make a run repeat are filled in first, then the clock, the optional window and the
 * driver are set up, and only then does the app boot and the script run. Statistics gather in the
 * driver while frames pass and are written after the script has ended without an error. The app is
 * shut down on success and on failure alike, before the driver and the window go.
 */
#include "main/drive/drive.h"

#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <iterator>
#include <optional>

#include "main/boot.h"
#include "main/drive/steps.h"
#include "platform/audio/audio_output.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/scene/application.h"

namespace orvessa::main {
namespace {

/// Drawing every frame for the statistics would make a long script crawl.
constexpr size_t kFramesPerDrawSample = 30;

// Linux gives ru_maxrss in kilobytes, so 204800 becomes 200.
long PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

double WallMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Play(Driver& driver, const DriveOptions& options, Window* window) {
  // The callback keeps its own copy of the options, as a restart calls it again.
  Application::Start([app = options.app, window] {
    if (window) {
      window->Connect();
      OpenAudioOutput();
    }
    // A script must not open a browser, so addresses are only logged.
    Device::SetUrlOpener([](const std::string& url) { Log::Info("Opening {}", url); });
    Boot(app);
  });

  // A window draws every frame itself.
  const Subscription sampleDrawing = driver.frameEnded.Add([&] {
    // With 30 frames to a sample, the counts 1, 31, 61 and so on are drawn, so even a short script
    // gets one.
    if (options.statsFile.empty() || window || driver.stats.Frames() % kFramesPerDrawSample != 1) return;
    const double start = WallMilliseconds();
    const int drawCalls = driver.screen.Draw();
    driver.stats.AddDraw(static_cast<float>(WallMilliseconds() - start), drawCalls);
  });

  if (options.script == "-") {
    driver.RunScript(std::string(std::istreambuf_iterator(std::cin), {}), "standard input");
  } else {
    driver.RunFile(options.script);
  }
  if (!options.statsFile.empty()) WriteFileAtomically(options.statsFile, driver.stats.Json(PeakRssMegabytes()));
  if (!options.framesFile.empty()) WriteFileAtomically(options.framesFile, driver.stats.Csv());
}

}  // namespace

int Drive(DriveOptions options) {
  // Declared first and so destroyed last, after the window and the driver that may still use files
  // in it.
  const TemporaryFolder emptyFolder;
  if (options.app.dataFolder.empty()) options.app.dataFolder = emptyFolder.Path();
  // languageGiven stays false here, so a language that the script chooses in the settings still
  // counts.
  if (options.app.language.empty()) options.app.language = "en";
  if (!options.app.seed) options.app.seed = 1;
  Log::SetConsoleLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
  // The stepped clock starts at the present time and then moves only with the frames. A window
  // keeps the machine's clock.
  if (!options.window) Time::UseSteppedClock(Time::UtcNow());

  try {
    std::optional<Window> window;
    if (options.window)
      window.emplace("Orvessa").finishDrawing = !options.statsFile.empty() || !options.framesFile.empty();
    // Made after the window, to which it keeps a pointer, and so destroyed before it.
    Driver driver;
    driver.levelParameters = options.parameters;
    if (window) driver.UseWindow(*window);
    if (options.app.devLink && !window) driver.KeepToRealTime();
    AddAllSteps(driver);
    try {
      Play(driver, options, window ? &*window : nullptr);
      Application::Shutdown();
      // Checked once more, for errors logged while shutting down.
      driver.CheckLog();
      return 0;
    } catch (const std::exception&) {
      // The inner block exists for this call: in the outer handler the driver and the window would
      // already be gone.
      Application::Shutdown();
      throw;
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}

}  // namespace orvessa::main
