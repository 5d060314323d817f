#include "camera/landmark_smoother.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvessa::camera {
namespace {

/// The share of a new value that a low-pass filter of this cut-off takes after this many seconds.
float Alpha(float cutoff, double seconds) {
  const double tau = 1 / (2 * std::numbers::pi * double(cutoff));
  return float(1 / (1 + tau / seconds));
}

}  // namespace

float OneEuroFilter::Filter(float value, double seconds, const Settings& settings, float unit) {
  const double step = seconds - seconds_;
  if (!started_ || !(step > 0)) {
    // A first value, or a second at the same time, stands as it is.
    if (!started_) speed_ = 0;
    started_ = true;
    value_ = value;
    seconds_ = seconds;
    return value_;
  }
  const float speed = float((value - value_) / step);
  speed_ += Alpha(settings.derivativeCutoff, step) * (speed - speed_);
  const float cutoff = settings.minCutoff + settings.beta * std::abs(speed_) / unit;
  value_ += Alpha(cutoff, step) * (value - value_);
  seconds_ = seconds;
  return value_;
}

template <std::size_t N>
void LandmarkSmoother::Filter(Points<N>& state, std::array<vision::BodyPoint, N>& points, float side,
                              double seconds) const {
  state.seconds = seconds;
  // Pixels move in units of the region's side, about a body's height or a hand's, as the metres do in metres.
  side = std::max(side, 1.0f);
  for (std::size_t i = 0; i < N; ++i) {
    vision::BodyPoint& point = points[i];
    auto& filters = state.points[i];
    point.pixel.x = filters[0].Filter(point.pixel.x, seconds, settings_, side);
    point.pixel.y = filters[1].Filter(point.pixel.y, seconds, settings_, side);
    point.depth = filters[2].Filter(point.depth, seconds, settings_);
    point.metres.x = filters[3].Filter(point.metres.x, seconds, settings_);
    point.metres.y = filters[4].Filter(point.metres.y, seconds, settings_);
    point.metres.z = filters[5].Filter(point.metres.z, seconds, settings_);
  }
}

std::vector<vision::TrackedPerson> LandmarkSmoother::Smooth(std::vector<vision::TrackedPerson> people, double seconds) {
  std::map<int, Points<vision::kBodyPointCount>> kept;
  for (vision::TrackedPerson& person : people) {
    auto found = people_.find(person.label);
    auto state = found != people_.end() && seconds - found->second.seconds <= kLongestGap
                     ? found->second
                     : Points<vision::kBodyPointCount>{};
    Filter(state, person.landmarks.points, person.landmarks.region.side, seconds);
    kept[person.label] = state;
  }
  people_ = std::move(kept);
  return people;
}

vision::HandLandmarks LandmarkSmoother::SmoothHand(int key, vision::HandLandmarks hand, double seconds) {
  std::erase_if(hands_, [&](const auto& each) { return seconds - each.second.seconds > kLongestGap; });
  Filter(hands_[key], hand.points, hand.region.side, seconds);
  return hand;
}

}  // namespace orvessa::camera
