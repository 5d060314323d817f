#pragma once

#include <vector>

#include "platform/animation/spline/spline_path.h"
#include "platform/scene/component.h"

namespace orvessa {

/// A smooth path through control points that are given in its object's space. Distances are world units, also when
/// the object is scaled.
class Spline : public Component {
 public:
  struct Settings {
    std::vector<Vector3> points;
    bool closed = false;
  };

  /// Where a follower that runs past the end goes on, if it `continuesOnFollowUp`.
  Ref<Spline> followUp;

  Spline() = default;
  explicit Spline(const Settings& settings) : settings_(settings) {}

  const std::vector<Vector3>& Points() const { return settings_.points; }
  void SetPoints(std::vector<Vector3> points);
  /// Throws for a bad index.
  void SetPoint(int index, Vector3 localPosition);

  float Length() const { return Path().Length(); }
  /// In the world; wrapped on a closed spline, clamped on an open one.
  Vector3 PointAt(float distance) const;
  Vector3 DirectionAt(float distance) const;

 private:
  /// Scaled like the object, but neither turned nor moved.
  const SplinePath& Path() const;

  Settings settings_;
  mutable SplinePath path_;
  mutable Vector3 pathScale_;
  mutable bool pathIsStale_ = true;
};

/// Keeps its object at a position on a spline, from every change on and in each late hook.
class SplineFollower : public Component {
 public:
  enum class Mode { Fraction, WorldUnits };
  /// Before other late hooks, which may follow this object.
  static constexpr int kExecutionOrder = -100;

  /// Turns the object to look along the path, upright as the spline's object is.
  bool facesForward = true;
  bool continuesOnFollowUp = false;

  /// Keeps the number that `Position` gives.
  SplineFollower& SetSpline(Ref<Spline> spline);
  /// The spline that the position is measured on, also while it runs on past its end onto the follow-up.
  const Ref<Spline>& FollowedSpline() const { return spline_; }

  /// Converts the position, so that the object stays where it is.
  SplineFollower& SetMode(Mode mode);
  Mode CurrentMode() const { return mode_; }

  /// A share of the spline's length, or a distance, by the mode. Reads back as it was set.
  float Position() const { return position_; }
  SplineFollower& SetPosition(float position);

 private:
  void OnLateFrame() override { Place(); }
  void Place();

  Ref<Spline> spline_;
  Mode mode_ = Mode::Fraction;
  float position_ = 0;
};

}  // namespace orvessa
