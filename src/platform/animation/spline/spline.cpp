/*
 * Places a smooth curve in the world and keeps objects on it. Setters only mark the cached path as
 * stale; the next query rebuilds it, so several edits cost one rebuild. A follower turns its
 * position into a distance, then asks the spline for the point and direction there.
 */
#include "platform/animation/spline/spline.h"

namespace orvessa {

void Spline::SetPoints(std::vector<Vector3> points) {
  settings_.points = std::move(points);
  pathIsStale_ = true;
}

void Spline::SetPoint(int index, Vector3 localPosition) {
  At(settings_.points, index) = localPosition;
  pathIsStale_ = true;
}

Vector3 Spline::PointAt(float distance) const {
  return Object().Position() + Object().TransformDirection(Path().PointAt(distance));
}

Vector3 Spline::DirectionAt(float distance) const { return Object().TransformDirection(Path().DirectionAt(distance)); }

const SplinePath& Spline::Path() const {
  const Vector3 scale = Object().LossyScale();
  // The scale is compared on each query because it changes without any setter here. Baking it into
  // the points makes lengths world units, so callers just rotate and move the result.
  if (pathIsStale_ || !Approximately(scale, pathScale_)) {
    std::vector<Vector3> points = settings_.points;
    for (Vector3& point : points) point = Scale(point, scale);
    path_ = SplinePath(points, settings_.closed);
    pathScale_ = scale;
    pathIsStale_ = false;
  }
  return path_;
}

SplineFollower& SplineFollower::SetSpline(Ref<Spline> spline) {
  spline_ = spline;
  Place();
  return *this;
}

SplineFollower& SplineFollower::SetMode(Mode mode) {
  if (std::exchange(mode_, mode) == mode || !spline_) return *this;
  const float length = spline_->Length();
  // On a length of 8, the fraction 0.25 becomes 2 units, and 2 units become 0.25 again.
  position_ = mode == Mode::WorldUnits ? position_ * length : length > 0 ? position_ / length : 0;
  return *this;
}

SplineFollower& SplineFollower::SetPosition(float position) {
  position_ = position;
  Place();
  return *this;
}

void SplineFollower::Place() {
  if (!spline_) return;
  const Spline* spline = spline_.Get();
  float distance = mode_ == Mode::Fraction ? position_ * spline->Length() : position_;
  // On a length of 10, distance 12 becomes 2 on the follow-up. Just one hop is made, even if that
  // spline has a follow-up too.
  if (continuesOnFollowUp && spline->followUp && distance > spline->Length()) {
    distance -= spline->Length();
    spline = spline->followUp.Get();
  }
  Object().SetPosition(spline->PointAt(distance));
  const Vector3 direction = facesForward ? spline->DirectionAt(distance) : Vector3::Zero();
  if (direction != Vector3::Zero()) Object().SetRotation(Quaternion::LookRotation(direction, spline->Object().Up()));
}

}  // namespace orvessa
