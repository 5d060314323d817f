/*
 * Feeds recorded lines to the controller's runtime, spaced by their timestamps. Replay runs one
 * PlayPass after another, and PlayPass reads, filters and waits before it gives each event to
 * Deliver. They share pass_: its presence means that a replay is under way, and it keeps the
 * position and clock outside the routines, so OnEnable can start a new routine that goes on from
 * the next unread line.
 */
#include "engine/recording/recording_controller.h"

#include <algorithm>

#include "engine/components/tavrin_component_controller.h"
#include "engine/recording/recording.h"
#include "engine/runtime/tavrin_component_runtime.h"
#include "platform/device/device.h"

namespace orvessa::engine {

std::optional<std::string_view> RecordingController::Pass::ReadLine() {
  const std::string_view rest = std::string_view(*text).substr(position);
  if (rest.empty()) return std::nullopt;
  const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
  // A "\r\n" pair counts as one break. The minimum keeps the position inside the text when the
  // last line has no break: "a\r\nb" moves it to 3, then to 4.
  position += std::min(rest.size(), line.size() + (rest.substr(line.size()).starts_with("\r\n") ? 2 : 1));
  ++linesRead;
  return line;
}

void RecordingController::OnEnable() {
  if (IsPlaying()) StartRoutine(Replay());
}

void RecordingController::OnFirstFrame() {
  if (playOnStart && recording) StartReplay();
}

void RecordingController::StartReplay() {
  if (!playOnDevice) return;
  Log::Info("RecordingController: starting replay");
  if (IsPlaying()) return;
  controller_ = Object().Find<TavrinComponentController>();
  if (!controller_) return Log::Warn("RecordingController: Could not find TavrinComponentController");
  if (!recording) throw MissingReferenceError("RecordingController has no recording");
  *pass_ = Pass{recording};
  // On an inactive component the pass just waits here until OnEnable starts the routine.
  if (IsActiveAndEnabled()) StartRoutine(Replay());
}

Routine RecordingController::Replay() {
  co_await PlayPass();
  while (loop && recording) {
    *pass_ = Pass{recording};
    // A pass over empty text suspends nowhere, so without this wait a loop over it would never
    // give the frame back.
    co_await NextFrame();
    co_await PlayPass();
  }
  pass_->reset();
}

Routine RecordingController::PlayPass() {
  Pass& pass = **pass_;
  while (const auto line = pass.ReadLine()) {
    co_await While([this] { return pauseReplay; });
    if (stepSize == 0 || pass.linesRead % stepSize != 0) continue;
    auto event = Recording::TryParseCsvLine(*line);
    if (!event) {
      co_await NextFrame();
      continue;
    }
    const double time = event->Timestamp;
    // An event older than the clock is dropped, while one with an equal timestamp still plays.
    if (time < startTime || time < pass.clock.value_or(0)) continue;
    if (endTime > 0 && endTime > startTime && time > endTime) {
      co_await EndOfFrame();
      break;
    }
    if (!pass.clock) {
      // Gaps within a frame leave the clock alone and so add up. With a delta of 0.016, events at
      // 1.000 and 1.010 play at once, and 1.020 waits 0.020 divided by the speed.
      pass.clock = time;
    } else if (const double gap = time - *pass.clock; gap > Time::Delta()) {
      co_await Seconds(gap / std::max(0.001f, speedUpFactor));
      pass.clock = time;
    }
    co_await Deliver(std::move(*event));
  }
}

Routine RecordingController::Deliver(RawEvent event) {
  co_await Until([this] { return controller_->Runtime() != nullptr; });
  controller_->Runtime()->OnEvent(event.Data, event.Type);
  if (pauseEditorEveryStep) {
    // PlayPass sees the flag at its next line, so each time it is cleared one more event plays.
    if (Device::IsEditor()) pauseReplay = true;
    co_await Seconds(0.02);
  }
}

}  // namespace orvessa::engine
