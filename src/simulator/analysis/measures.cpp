/*
 * Reduces skeletons to angles, distances and a comparable hand shape by vector geometry alone.
 * Nothing is kept between calls, so each result depends only on its arguments. The elbow and
 * finger bends share one angle helper, clenching is built from the finger bends, and shoulder
 * abduction is measured in axes taken from the trunk itself, so leaning does not change it.
 */
#include "simulator/analysis/measures.h"

#include <algorithm>
#include <cmath>

namespace orvessa::simulator {
namespace {

// The angle between the segment coming in and the one going out, hence 0 on a straight line;
// (0,0), (1,0), (1,1) give a quarter turn.
float BendAt(Vector3 before, Vector3 joint, Vector3 after) { return Angle(joint - before, after - joint) * kDegToRad; }

/// The trunk's own axes: `up` from the hips' middle to the shoulders' middle, and `left` across it, toward the person's
/// left along the mean of the shoulder and hip lines. Together they span the trunk's frontal plane.
struct TrunkAxes {
  Vector3 up, left;
};

TrunkAxes TrunkOf(const Skeleton& person) {
  const Vector3 up = (person.Between(Joint::LeftShoulder) - person.Between(Joint::LeftHip)).Normalized();
  // The sum serves as the mean, since its length is lost in normalizing.
  const Vector3 lines =
      person[Joint::LeftShoulder] - person[Joint::RightShoulder] + person[Joint::LeftHip] - person[Joint::RightHip];
  // Taking out the part along `up` makes the axes perpendicular even when shoulders or hips are
  // tilted.
  return {up, ProjectOnPlane(lines, up).Normalized()};
}

}  // namespace

bool IsInView(const Lens& lens, const Skeleton& person) {
  return std::ranges::count_if(kBodyJoints, [&](Joint joint) { return lens.Sees(person[joint]); }) >= 6;
}

std::vector<int> PeopleInView(const Capture& capture) {
  std::vector<int> labels;
  // Labels are indices into `people` and come out ascending; callers that shorten the list rely on
  // this to keep the lowest.
  for (int label = 0; label < std::ssize(capture.people); ++label) {
    if (IsInView(capture.lens, capture.people[label])) labels.push_back(label);
  }
  return labels;
}

float ElbowFlexion(const Skeleton& person, Side side) {
  return BendAt(person[OnSide(Joint::LeftShoulder, side)], person[OnSide(Joint::LeftElbow, side)],
                person[OnSide(Joint::LeftWrist, side)]);
}

float ShoulderAbduction(const Skeleton& person, Side side) {
  const auto [up, left] = TrunkOf(person);
  const Vector3 arm = person[OnSide(Joint::LeftElbow, side)] - person[OnSide(Joint::LeftShoulder, side)];
  // Drops the forward part of the arm: one unit down and one forward leaves one down, which reads
  // as hanging.
  const Vector3 inFrontalPlane = up * Dot(arm, up) + left * Dot(arm, left);
  return Angle(-up, inFrontalPlane) * kDegToRad;
}

float TorsoBending(const Skeleton& person) {
  const Vector3 trunk = person.Between(Joint::LeftShoulder) - person.Between(Joint::LeftHip);
  const Vector3 hips = person[Joint::LeftHip] - person[Joint::RightHip];
  // The hips' line is levelled, so a tilted pelvis does not tilt the reference.
  const Vector3 across = Vector3{hips.x, 0, hips.z}.Normalized();
  return std::atan2(Dot(trunk, across), trunk.y);
}

float LineRotation(const Skeleton& person, Joint left) {
  const Vector3 line = person[left] - person[OnSide(left, Side::Right)];
  // A line along +x gives 0 and one along -z a quarter turn. `left` must be a left joint, as its
  // twin is looked up from it.
  return std::atan2(-line.z, line.x);
}

float FingerBend(const Skeleton& person, Side side, Digit finger, Knuckle knuckle) {
  const auto at = [&](Knuckle which) { return person[JointOf(side, finger, which)]; };
  if (knuckle == Knuckle::Base)
    return BendAt(person[OnSide(Joint::LeftWrist, side)], at(Knuckle::Base), at(Knuckle::Middle));
  // Any knuckle but the base is measured at the middle one.
  return BendAt(at(Knuckle::Base), at(Knuckle::Middle), at(Knuckle::Upper));
}

float Clenching(const Skeleton& person, Side side) {
  constexpr float kBendOfFist = 200 * kDegToRad;
  float sum = 0;
  for (Digit finger : kFingers) {
    const float bend =
        FingerBend(person, side, finger, Knuckle::Base) + FingerBend(person, side, finger, Knuckle::Middle);
    // Limited for each finger before averaging, so that one bent too far cannot make up for a
    // straight one: 100 degrees adds 0.5, and 240 adds 1, not 1.2.
    sum += Clamp01(bend / kBendOfFist);
  }
  return sum / kFingers.size();
}

float ThumbGap(const Skeleton& person, Side side, Knuckle onThumb, Digit finger, Knuckle onFinger) {
  return Distance(person[JointOf(side, Digit::Thumb, onThumb)], person[JointOf(side, finger, onFinger)]);
}

std::array<Vector3, 5> HandShape(const Skeleton& person, Side side) {
  const auto fromWrist = [&](Digit digit, Knuckle knuckle) {
    return person[JointOf(side, digit, knuckle)] - person[OnSide(Joint::LeftWrist, side)];
  };
  const Vector3 palm = fromWrist(Digit::Middle, Knuckle::Base);
  const Vector3 up = palm.Normalized();
  const Vector3 knuckles = fromWrist(Digit::Index, Knuckle::Base) - fromWrist(Digit::Little, Knuckle::Base);
  const Vector3 across = ProjectOnPlane(knuckles, up).Normalized();
  // The cross product flips between mirrored hands; the side's sign undoes that, and a left and a
  // right hand of one shape give the same numbers.
  const Vector3 normal = Cross(up, across) * Outward(side);

  std::array<Vector3, 5> tips;
  for (Digit digit : kDigits) {
    // A tip 0.16 m from the wrist over a palm of 0.08 m lies at 2. The lower limit keeps a palm of
    // no length from dividing by zero.
    const Vector3 tip = fromWrist(digit, Knuckle::Tip) / std::max(palm.Length(), kMinNormalizableLength);
    tips[std::size_t(digit)] = {Dot(tip, across), Dot(tip, up), Dot(tip, normal)};
  }
  return tips;
}

}  // namespace orvessa::simulator
