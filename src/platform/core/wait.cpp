/*
 * Makes waits and tells when they are over. A wait records the frame and, if timed, an absolute
 * deadline when it is made, and IsOver compares these with the clock.
 */
#include "platform/core/wait.h"

#include <utility>

#include "platform/core/time.h"

namespace orvessa {
namespace {

/// Frame times are floats: without it, thirty frames of 1/60 s might fall short of half a second.
constexpr double kSlack = 1e-6;

}  // namespace

Wait::Wait(Kind kind, double deadline, std::function<bool()> condition)
    : kind_(kind), deadline_(deadline), frame_(Time::FrameCount()), condition_(std::move(condition)) {}

bool Wait::IsOver() const {
  // Asked before the frame check, so a condition can be over in the frame that made it.
  if (kind_ == Kind::Condition) return condition_();
  // Even Seconds(0) lasts until the next frame.
  if (Time::FrameCount() <= frame_) return false;
  if (kind_ == Kind::GameTime) return Time::Game() + kSlack >= deadline_;
  if (kind_ == Kind::RealTime) return Time::Real() + kSlack >= deadline_;
  return true;
}

Wait NextFrame() { return {Wait::Kind::NextFrame, 0}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }
Wait NextPhysicsStep() { return {Wait::Kind::PhysicsStep, 0}; }
// Counted from this call, not from the await: made at game time 10, Seconds(2) ends at 12.
Wait Seconds(double seconds) { return {Wait::Kind::GameTime, Time::Game() + seconds}; }
Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, Time::Real() + seconds}; }
Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

Wait While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

}  // namespace orvessa
