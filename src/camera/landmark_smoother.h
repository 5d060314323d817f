#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "vision/hand_model.h"
#include "vision/pose_tracker.h"

namespace orvessa::camera {

/// A one-euro filter of one value: the slower the value moves, the lower the cut-off, so that jitter at rest is
/// smoothed away while a quick movement passes with little lag. Deterministic: the same values at the same times give
/// the same results.
class OneEuroFilter {
 public:
  struct Settings {
    float minCutoff = 1;         ///< Hz, for a value at rest.
    float beta = 10;             ///< Hz added for each unit a second that the value moves.
    float derivativeCutoff = 1;  ///< Hz, for the speed that sets the cut-off.
  };

  /// `unit` is what counts as one unit of movement, in the value's own measure.
  float Filter(float value, double seconds, const Settings& settings, float unit = 1);
  bool HasStarted() const { return started_; }

 private:
  float value_ = 0, speed_ = 0;
  double seconds_ = 0;
  bool started_ = false;
};

/// Smooths the landmarks of each person that the tracker follows, so that the camera's jitter neither shakes the
/// avatar nor trips the games' inputs. A person's first landmarks, and those after a pause in the frames, pass as they
/// are. One thread at a time.
class LandmarkSmoother {
 public:
  /// Frames further apart than this begin anew.
  static constexpr double kLongestGap = 0.5;

  explicit LandmarkSmoother(OneEuroFilter::Settings settings = {}) : settings_(settings) {}

  /// Smooths everyone in one frame, taken at `seconds` on the engine's clock, and forgets whoever is gone from it.
  std::vector<vision::TrackedPerson> Smooth(std::vector<vision::TrackedPerson> people, double seconds);
  /// Smooths one hand; `key` tells the hands of one frame apart, such as a person's label and the side.
  vision::HandLandmarks SmoothHand(int key, vision::HandLandmarks hand, double seconds);
  void Reset() {
    people_.clear();
    hands_.clear();
  }

 private:
  /// For each point: pixel x and y, depth, and the three metres.
  static constexpr std::size_t kValues = 6;
  template <std::size_t N>
  struct Points {
    std::array<std::array<OneEuroFilter, kValues>, N> points;
    double seconds = 0;
  };

  template <std::size_t N>
  void Filter(Points<N>& state, std::array<vision::BodyPoint, N>& points, float side, double seconds) const;

  OneEuroFilter::Settings settings_;
  std::map<int, Points<vision::kBodyPointCount>> people_;
  std::map<int, Points<vision::kHandPointCount>> hands_;
};

}  // namespace orvessa::camera
