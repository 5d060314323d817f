/*
 * Keeps two kinds of time: the frame clock, which moves only in BeginFrame, and real time, which
 * comes from the machine or, once stepped, from the sum of the frame lengths passed in. The
 * frame's values are plain and belong to one thread, while the stepped clock is atomic because
 * other threads read it.
 */
#include "platform/core/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace orvessa {
namespace {

struct FrameTime {
  float scale = 1, delta = 0, unscaledDelta = 0;
  double game = 0, unscaled = 0;
  int64_t count = 0;
  bool inPhysicsStep = false;
};

// Plain statics with their own Reset, as other threads read the clock at any time.
constinit FrameTime frame;
constinit std::atomic<bool> stepped = false;
constinit std::atomic<double> steppedSeconds = 0;
constinit std::atomic<int64_t> steppedStart = 0;
const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

float Time::Delta() { return frame.inPhysicsStep ? FixedStep() : frame.delta; }
float Time::UnscaledDelta() { return frame.unscaledDelta; }
double Time::Game() { return frame.game; }
double Time::Unscaled() { return frame.unscaled; }
int64_t Time::FrameCount() { return frame.count; }
float Time::Scale() { return frame.scale; }
// A negative scale becomes 0, and so does NaN, as it fails the comparison inside max.
void Time::SetScale(float scale) { frame.scale = std::max(0.0f, scale); }
bool Time::IsStepped() { return stepped; }
void Time::SetInPhysicsStep(bool inStep) { frame.inPhysicsStep = inStep; }
// Restores the scale to 1 and the counters to 0, but leaves the stepped clock as it is.
void Time::Reset() { frame = {}; }

double Time::Real() {
  if (stepped) return steppedSeconds;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

DateTime Time::UtcNow() {
  using namespace std::chrono;
  if (stepped) return DateTime::FromUnixMicroseconds(steppedStart).AddSeconds(steppedSeconds);
  return DateTime::FromUnixMicroseconds(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

void Time::UseSteppedClock(DateTime start) {
  steppedStart = start.UnixMicroseconds();
  steppedSeconds = 0;
  // Set last, so that a thread that sees the stepped clock on also sees its new start.
  stepped = true;
}

void Time::SkipCalendar(double seconds) {
  // Moves the start, not the seconds, so UtcNow jumps while Real stands still.
  if (stepped) steppedStart += static_cast<int64_t>(seconds * 1e6);
}

void Time::BeginFrame(double realSeconds) {
  // Takes the uncapped length: a frame of 0.5 s at scale 2 moves Real by 0.5, Unscaled by 1/3 and
  // Game by 2/3.
  if (stepped) steppedSeconds = steppedSeconds + realSeconds;
  frame.unscaledDelta = std::clamp(static_cast<float>(realSeconds), 0.0f, kMaxDelta);
  frame.delta = frame.unscaledDelta * frame.scale;
  frame.unscaled += frame.unscaledDelta;
  frame.game += frame.delta;
  ++frame.count;
}

}  // namespace orvessa
