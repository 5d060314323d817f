#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/device/device.h"
#include "platform/scene/application.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/templates.h"
#include "support/log_capture.h"

namespace orvessa::test {

/// A clean runtime on a stepped clock, with an empty data folder. A logged error fails the test unless it is taken:
/// `EXPECT_EQ(log.TakeErrors("boom"), 1)`.
class SceneTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  SceneTest() { SetUpDevice(); }
  ~SceneTest() override {
    Application::Shutdown();
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
  }

  /// Ends the app and begins a new one on the same data folder.
  void RestartProcess() {
    Application::Shutdown();
    SetUpDevice();
  }

  static void Step(int frames = 1, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) FrameLoop::Step(seconds);
  }
  static void RunFor(double seconds) { Step(RoundToInt(seconds / kFrame)); }
  /// Answers whether the condition came true in time.
  static bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30) {
    for (double waited = 0; !condition(); waited += kFrame) {
      if (waited > limitSeconds) return false;
      Step();
    }
    return true;
  }
  /// Runs frames until the task ends; gives its result or throws its error.
  template <class T>
  static T Await(const Task<T>& task) {
    RunUntil([&] { return task.IsDone(); });
    return task.Result();
  }

  TemporaryFolder dataFolder;
  LogCapture log;

 private:
  void SetUpDevice() {
    Log::SetConsoleLevel(LogLevel::Error);
    Time::UseSteppedClock(DateTime::FromUtc({2026, 3, 2, 9}));
    Device::SetDataFolder(dataFolder.Path());
    Device::SetLanguage("en");
    Device::SetUrlOpener([](const std::string& url) { Log::Info("Opening {}", url); });
  }
};

}  // namespace orvessa::test
