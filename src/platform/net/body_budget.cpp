/*
 * Divides a bounded number of bytes among the bodies in transfer at one time. A share grows with
 * Cover while its body arrives, is resized by Answer for the reply, and gives its room back with
 * Release. When too little is free, a share may take the room of others that move at most half as
 * fast; those are marked refused and interrupted. A share that holds room in transfer is listed,
 * and other threads reach it through that list under the budget's lock.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/net/internal/body_budget.h"

namespace orvessa::net::internal {

namespace {

// The first part of each body is free of charge. The comparison also keeps the unsigned
// subtraction from wrapping round for small bodies.
std::size_t Budgeted(std::size_t bytes) { return bytes > kUnbudgetedBytes ? bytes - kUnbudgetedBytes : 0; }

}  // namespace

std::size_t BodyBudget::Held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::chrono::steady_clock::time_point BodyBudget::Now() const {
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void BodyShare::Begin() {
  // A share among those under way is reached by other threads, under the lock; any other is this thread's alone.
  std::unique_lock lock(budget_.mutex_, std::defer_lock);
  if (listed_ || held_ > 0) lock.lock();
  if (begun_ || refused_) return;
  begun_ = true;
  began_ = budget_.Now();
  moved_ = 0;
  isUnderWay_ = true;
  if (held_ > 0) List();
}

bool BodyShare::Cover(std::size_t bytes, std::size_t whole, std::size_t arrived) {
  if (!listed_ && held_ == 0 && Budgeted(bytes) == 0) {
    // Nothing to hold, as for most bodies: no other thread has a part in it.
    if (refused_) return false;
    if (!begun_) {
      begun_ = true;
      began_ = budget_.Now();
      isUnderWay_ = true;
    }
    moved_ = arrived;
    return true;
  }
  std::lock_guard lock(budget_.mutex_);
  if (refused_) return false;
  const auto now = budget_.Now();
  if (!begun_) {
    begun_ = true;
    began_ = now;
    isUnderWay_ = true;
  }
  // Updated before Pace is computed, so the bytes that have just come count when this share
  // competes for room.
  moved_ = arrived;
  if (Take(bytes, whole, Pace(now), now)) {
    if (isUnderWay_ && held_ > 0) List();
    return true;
  }
  // Refused with 503, which may be a while in coming under load: its room goes back at once, so that it costs no
  // other body its own.
  budget_.held_ -= std::exchange(held_, 0);
  Unlist();
  return false;
}

void BodyShare::Moved(std::size_t bytes) {
  // Once listed, other threads read `moved_` to judge the pace, so it is then written under the
  // lock.
  if (!listed_) {
    moved_ = bytes;
    return;
  }
  std::lock_guard lock(budget_.mutex_);
  moved_ = bytes;
}

bool BodyShare::Arrived() {
  if (listed_) {
    std::lock_guard lock(budget_.mutex_);
    // Off the list, a complete body can no longer be refused for slowness, yet it keeps its room
    // until Answer or Release.
    Unlist();
  }
  isUnderWay_ = false;
  return !refused_;
}

bool BodyShare::Answer(std::size_t bytes) {
  if (!listed_ && held_ == 0 && Budgeted(bytes) == 0) {
    if (refused_) return false;
    begun_ = true;
    began_ = budget_.Now();
    moved_ = 0;
    isUnderWay_ = false;
    return true;
  }
  std::lock_guard lock(budget_.mutex_);
  if (refused_) return false;
  const auto now = budget_.Now();
  begun_ = true;
  began_ = now;
  moved_ = 0;
  const std::size_t needed = Budgeted(bytes);
  // Room held for the request is reused: with 100 held and 30 needed, 70 go back; with 130 needed,
  // Take adds only 30.
  if (needed <= held_) {
    budget_.held_ -= held_ - needed;
    // Nothing of the answer has moved yet, so a measured pace would be zero; a presumed one stands
    // in for it.
    held_ = needed;
  } else if (!Take(bytes, bytes, kPresumedReadingPace, now)) {
    budget_.held_ -= std::exchange(held_, 0);
    Unlist();
    return false;
  }
  if (held_ > 0) {
    isUnderWay_ = true;
    List();
  } else {
    Unlist();
  }
  return true;
}

void BodyShare::Release() {
  if (listed_ || held_ > 0) {
    std::lock_guard lock(budget_.mutex_);
    budget_.held_ -= std::exchange(held_, 0);
    Unlist();
  }
  isUnderWay_ = false;
}

void BodyShare::List() {
  budget_.underWay_.insert(this);
  listed_ = true;
}

void BodyShare::Unlist() {
  budget_.underWay_.erase(this);
  listed_ = false;
  isUnderWay_ = false;
}

// Called with the lock held. Either the whole increase is granted or nothing changes.
bool BodyShare::Take(std::size_t bytes, std::size_t whole, double pace, std::chrono::steady_clock::time_point now) {
  const std::size_t needed = Budgeted(bytes);
  if (needed <= held_) return true;
  const std::size_t more = needed - held_;
  const std::size_t free = budget_.total_ - budget_.held_;
  if (more > free) {
    // Refusing others must make room for all that this transfer will need, or it would only cost them theirs.
    const std::size_t wanted = std::max(more, Budgeted(std::max(whole, bytes)) - held_);
    std::vector<std::pair<double, BodyShare*>> slow;
    for (BodyShare* other : budget_.underWay_) {
      if (other == this || other->held_ == 0 || !other->Judged(now)) continue;
      const double otherPace = other->Pace(now);
      // At 100 bytes a second, this share can displace one moving at 50, but not one at 51.
      if (otherPace * 2 <= pace) slow.emplace_back(otherPace, other);
    }
    std::ranges::sort(slow, {}, &std::pair<double, BodyShare*>::first);
    // Added up before anyone is refused, slowest first: if all the slow ones together would not
    // give enough, none loses its room.
    std::size_t room = free, refusing = 0;
    while (room < wanted && refusing < slow.size()) room += slow[refusing++].second->held_;
    if (room < wanted) return false;
    for (std::size_t i = 0; i < refusing; ++i) {
      BodyShare* other = slow[i].second;
      other->refused_ = true;
      budget_.held_ -= std::exchange(other->held_, 0);
      // Its `listed_` stays true, because its own thread reads that without the lock; it thus
      // still takes the lock and finds itself refused.
      budget_.underWay_.erase(other);
      other->interrupt_();
    }
  }
  budget_.held_ += more;
  held_ = needed;
  return true;
}

double BodyShare::Pace(std::chrono::steady_clock::time_point now) const {
  // The floor of a millisecond avoids dividing by zero at the start: 500 bytes at age zero count
  // as 500000 a second.
  return static_cast<double>(moved_) / std::max(1e-3, std::chrono::duration<double>(now - began_).count());
}

}  // namespace orvessa::net::internal
