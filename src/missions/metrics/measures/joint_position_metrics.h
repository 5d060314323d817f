#pragma once

#include "missions/metrics/families/list_metric.h"
#include "missions/metrics/families/windowed_metric.h"
#include "platform/math/geometry.h"
#include "pose/containers/landmarks_container.h"

/// Metrics that keep landmarks of the first person or hand of each result, in world coordinates.
namespace orvessa::missions {

/// Null for any other event than a hand result, and for one without hands.
pose::LandmarksContainer::Ptr FirstWorldHand(const engine::PublicEvent& event);
std::vector<engine::MessageType> HandEvents();

/// A history of something that is read from a hand.
template <class V, class B>
class TimedHandMetric : public ListMetric<Timed<V>, B> {
 public:
  std::vector<engine::MessageType> RequestAdditionalEvents() const override { return HandEvents(); }
  void OnEvent(const engine::PublicEvent& event) override {
    const auto hand = FirstWorldHand(event);
    if (const auto value = hand ? Read(*hand) : std::nullopt) this->AddDataPoint(Timed<V>::Now(*value));
  }

  /// Those younger than `seconds` of real time, newest first.
  std::vector<Timed<V>> LastValues(float seconds) const {
    const float since = static_cast<float>(Time::Real()) - seconds;
    const auto& points = this->global().dataPoints;
    return {points.rbegin(),
            std::find_if(points.rbegin(), points.rend(), [=](auto& point) { return point.time <= since; })};
  }

 private:
  virtual std::optional<V> Read(const pose::LandmarksContainer& hand) const = 0;
};

class TimedHandJointPositionMetric : public TimedHandMetric<Vector3, TimedHandJointPositionMetric> {
 public:
  explicit TimedHandJointPositionMetric(engine::LandmarkDefinition landmark) : landmark_(landmark) {}

 private:
  std::optional<Vector3> Read(const pose::LandmarksContainer& hand) const override {
    return hand.TryGetPosition(landmark_);
  }

  engine::LandmarkDefinition landmark_;
};

/// The plane through the base knuckles of the index and the little finger, and the wrist.
class TimedPalmPlanePositionMetric : public TimedHandMetric<Plane, TimedPalmPlanePositionMetric> {
 public:
  explicit TimedPalmPlanePositionMetric(Handedness handedness) : handedness_(handedness) {}

 private:
  std::optional<Plane> Read(const pose::LandmarksContainer& hand) const override;

  Handedness handedness_;
};

/// A body landmark's positions in each window. They are not judged one by one, and leave `LastValue` alone.
class WindowedJointPositionMetric : public WindowedVec3Metric {
 public:
  explicit WindowedJointPositionMetric(engine::LandmarkDefinition landmark) : landmark_(landmark) {}

  std::vector<engine::MessageType> RequestAdditionalEvents() const override;
  void OnEvent(const engine::PublicEvent& event) override;

 private:
  engine::LandmarkDefinition landmark_;
};

}  // namespace orvessa::missions
