/*
 * Runs scripts line by line against the app and moves the app on frame by frame. A line is parsed,
 * looked up in the table of steps and carried out; what takes time in it goes through one frame
 * function, which either steps the loop by a fixed length or lets the window draw a frame. Errors
 * in the log count as failures: a sink collects them, and checks after each frame and each step
 * throw the first one. Held keys and the stack of open files last from step to step.
 */
#include "main/drive/driver.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <ctime>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/math/scalar.h"
#include "platform/scene/frame_loop.h"

namespace orvessa::main {
namespace {

constexpr size_t kMaxIncludeDepth = 16;

// Processor time of this thread alone, so sleeping or waiting does not count as work.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

// The sink only collects, and CheckLog() throws later from the script's own thread of control. An
// expectation is used up by the first line that contains its text, so two such errors need two
// expectations, each set before the error is logged.
Driver::Driver()
    : logSink_(Log::AddSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Error) return;
        std::lock_guard lock(logMutex_);
        const auto expected =
            std::ranges::find_if(expectedErrors_, [&](const auto& text) { return Contains(line, text); });
        if (expected == expectedErrors_.end()) {
          unexpectedErrors_.emplace_back(line);
        } else {
          expectedErrors_.erase(expected);
        }
      })) {}

void Driver::AddStep(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }

void Driver::RunFile(const std::filesystem::path& file) {
  const auto script = ReadFile(file);
  if (!script) throw std::runtime_error("There is no script " + file.string());
  RunScript(*script, file);
}

void Driver::RunScript(std::string_view script, const std::filesystem::path& file) {
  // A script that includes itself opens 16 times and fails on the next, instead of exhausting the
  // stack.
  if (openFiles_.size() == kMaxIncludeDepth) throw std::runtime_error("Scripts include each other without end");
  openFiles_.push_back(file);
  // Closes the file also when a step throws, so the stack matches the scripts still running.
  const Subscription close([this] { openFiles_.pop_back(); });

  int number = 0;
  for (const std::string& line : Split(script, '\n')) {
    ++number;
    try {
      RunStep(ScriptStep(line));
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("{}:{}: {}\n  {}", file.string(), number, Trim(line), error.what()));
    }
  }
  // Only the outermost script lets go at its end; keys held at the end of an included file stay
  // down for the steps after the include.
  if (openFiles_.size() == 1) ReleaseKeys();
}

void Driver::RunStep(const ScriptStep& step) {
  if (step.IsEmpty()) return;
  const auto action = actions_.find(step.Name());
  if (action == actions_.end()) throw FormatError("Unknown step");
  // "key" works out for itself which keys to keep, and "include" leaves that to the first step of
  // its file. Any other step starts with no key held.
  if (step.Name() != "key" && step.Name() != "include") ReleaseKeys();
  action->second(step);
  CheckLog();
}

void Driver::HoldKeys(std::vector<Key> keys, double seconds) {
  // The keys go down in the order the script names them, as a person presses Control before A.
  const std::vector<Key> inOrder = keys;
  // Sorted and without duplicates, as the comparison with heldKeys_ and the binary searches need.
  std::ranges::sort(keys);
  keys.erase(std::ranges::unique(keys).begin(), keys.end());
  // The same keys again mean a new press, so they go up for a frame first. Otherwise shared keys
  // stay down: from Control+A to Control+B, A goes up, B goes down and Control is not touched.
  if (keys == heldKeys_) ReleaseKeys();
  for (const Key key : heldKeys_) {
    if (!std::ranges::binary_search(keys, key)) Input::Push(KeyEvent{key, false});
  }
  std::vector<Key> pressed;
  for (const Key key : inOrder) {
    // inOrder may name a key twice, so what has just been pressed is skipped as well as what was
    // held.
    if (std::ranges::binary_search(heldKeys_, key) || std::ranges::find(pressed, key) != pressed.end()) continue;
    Input::Push(KeyEvent{key, true});
    pressed.push_back(key);
  }
  heldKeys_ = std::move(keys);
  RunFor(seconds);
}

void Driver::ReleaseKeys() {
  if (heldKeys_.empty()) return;
  for (const Key key : heldKeys_) Input::Push(KeyEvent{key, false});
  // Cleared before the frame, which may throw, so that the keys are not released twice.
  heldKeys_.clear();
  StepFrame();
}

std::filesystem::path Driver::Resolve(const std::filesystem::path& file) const {
  // An include is looked for beside the file that names it. If it is not there, the path is
  // returned as given and so counts from the working directory.
  const auto beside = openFiles_.empty() ? file : openFiles_.back().parent_path() / file;
  return exists(beside) ? beside : file;
}

void Driver::ExpectError(std::string text) {
  std::lock_guard lock(logMutex_);
  expectedErrors_.push_back(std::move(text));
}

void Driver::CheckLog() {
  std::lock_guard lock(logMutex_);
  if (!unexpectedErrors_.empty()) throw std::runtime_error("Unexpected error: " + unexpectedErrors_.front());
}

void Driver::StepFrame() {
  if (window_) {
    stats.AddWindowFrame(window_->Step());
  } else {
    const double start = ThreadMilliseconds();
    FrameLoop::Step(kFrameSeconds);
    stats.AddLogic(static_cast<float>(ThreadMilliseconds() - start));
    if (realTimeStart_) {
      // The deadline is counted from the start, not from the last frame: frame 3 ends at start
      // plus three frame lengths. Small delays therefore do not add up, and a slow frame is caught
      // up by shorter sleeps.
      std::this_thread::sleep_until(*realTimeStart_ +
                                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(++realTimeFrames_ * kFrameSeconds)));
    }
  }
  // Listeners run before the check, so an error that they log fails this same frame.
  frameEnded.NotifyOrThrow();
  CheckLog();
}

void Driver::RunFor(double seconds) {
  if (window_) {
    for (const double end = Time::Real() + seconds; Time::Real() < end;) StepFrame();
    return;
  }
  // Rounds to whole frames, so less than half a frame runs none.
  for (int frames = RoundToInt(seconds / kFrameSeconds); frames > 0; --frames) StepFrame();
}

bool Driver::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
  if (window_) {
    for (const double end = Time::Real() + limitSeconds; !condition(); StepFrame()) {
      if (Time::Real() >= end) return false;
    }
    return true;
  }
  // The condition is tested before the first frame and after the last: a limit of three frames
  // gives up to four tests, and a condition that already holds costs no frame.
  for (int frames = RoundToInt(limitSeconds / kFrameSeconds); !condition(); --frames) {
    if (frames <= 0) return false;
    StepFrame();
  }
  return true;
}

}  // namespace orvessa::main
