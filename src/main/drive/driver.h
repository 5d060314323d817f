#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "main/drive/frame_stats.h"
#include "main/drive/script_step.h"
#include "platform/core/notification.h"
#include "platform/device/input.h"
#include "platform/render/window/offscreen_screen.h"
#include "platform/render/window/window.h"

namespace orvessa::main {

/// Plays scripts against the running app, stepping its frames.
class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;
  /// Fails by throwing.
  using Action = std::function<void(const ScriptStep&)>;

  Driver();

  /// From now on frames run in this window, on the machine's clock and within the frame cap, as in the app.
  void UseWindow(Window& window) { window_ = &window; }
  bool InWindow() const { return window_ != nullptr; }
  /// Steps no faster than the machine's clock, for an engine in another process that films in real time.
  void KeepToRealTime() { realTimeStart_ = std::chrono::steady_clock::now(); }

  void AddStep(std::string name, Action action);

  /// KEY=VALUE: game parameters for every level that a script starts, beneath those that its step names.
  std::vector<std::string> levelParameters;

  /// Throws at the first step that fails or during which an unexpected error is logged, naming its file and line.
  void RunFile(const std::filesystem::path& file);
  void RunScript(std::string_view script, const std::filesystem::path& file);
  /// A file that a step names: beside the running script if it is there, else as given.
  std::filesystem::path Resolve(const std::filesystem::path& file) const;

  /// Lets one logged error that holds this text pass.
  void ExpectError(std::string text);
  /// Throws if any other error has been logged.
  void CheckLog();

  void StepFrame();
  /// Holds these keys for the given time. The keys that the step before also held stay down in between, so that a
  /// hold goes on across steps; a step that names the same keys as the one before presses them anew.
  void HoldKeys(std::vector<Key> keys, double seconds);
  /// Lets go of the keys that steps hold, for a frame.
  void ReleaseKeys();
  /// Seconds of the stepped clock, or of the machine's in a window.
  void RunFor(double seconds);
  /// Answers whether the condition came true in time.
  bool RunUntil(const std::function<bool()>& condition, double limitSeconds);

  /// Each frame's time without drawing: the main thread's processor time, or in a window the time that passed.
  /// A window adds each frame's drawing and presenting.
  FrameStats stats;
  /// After each frame, outside its measured time: the place to draw.
  Notification<> frameEnded;
  OffscreenScreen screen;

 private:
  void RunStep(const ScriptStep& step);

  std::map<std::string, Action> actions_;
  std::vector<std::filesystem::path> openFiles_;
  Window* window_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> realTimeStart_;
  std::int64_t realTimeFrames_ = 0;
  std::vector<Key> heldKeys_;
  std::mutex logMutex_;
  std::vector<std::string> expectedErrors_, unexpectedErrors_;
  Subscription logSink_;
};

}  // namespace orvessa::main
