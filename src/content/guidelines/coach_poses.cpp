/*
 * Turns descriptions of the body into rotations of the joints that the coach's figure names. Hand
 * poses go through PoseOf, which bends the fingers and either leaves the thumb spread or solves it
 * for a target point. A Stance builds both arms with RightArm, mirrors one for the left, and then
 * adds lean and step.
 */
#include "content/guidelines/coach_poses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "content/guidelines/coach_figure.h"

namespace orvessa::content::coach {
namespace {

/// At a finger's three joints.
using Bends = std::array<float, 3>;
constexpr Bends kRelaxed{4, 5, 3}, kPressed{66, 46, 24}, kPinched{56, 50, 30}, kCurled{88, 100, 60};
constexpr Vector3 kThumbAcrossPalm{0.03f, -0.072f, -0.022f}, kThumbOverFist{0.052f, -0.075f, 0};

struct Hand {
  std::array<Bends, 4> fingers{kRelaxed, kRelaxed, kRelaxed, kRelaxed};
  std::optional<Vector3> thumbTip;  ///< None leaves it spread.
};

// Bends add up along the finger. The fan of straight fingers is left out, so the result holds only
// for bent ones.
Vector3 FingerTip(int finger, const Bends& bends) {
  Vector3 tip = CoachHand::kKnuckles[finger];
  float angle = 0;
  for (int bone = 0; bone < 3; ++bone) {
    angle += bends[bone] * kDegToRad;
    tip +=
        Vector3{std::sin(angle), -std::cos(angle), 0} * CoachHand::kFingerBones[bone] * CoachHand::kFingerSizes[finger];
  }
  return tip;
}

/// Solves the thumb's two bones for its tip, with the joint between them bowed away from the fingers.
void ReachWithThumb(FigurePose& pose, Vector3 tip) {
  const auto [first, second] = CoachHand::kThumbBones;
  const Vector3 way = tip - CoachHand::kThumbRoot;
  // A target out of reach is cut to 0.054 + 0.04 = 0.094, which gives a straight thumb: the corner
  // at the root becomes 0 and the one between the bones 180. Otherwise the first bone rises past
  // the line to the target by the root's corner and the second folds back to meet it.
  const float span = std::min(way.Length(), first + second);
  const auto corner = [](float a, float b, float opposite) {
    return std::acos(std::clamp((a * a + b * b - opposite * opposite) / (2 * a * b), -1.0f, 1.0f)) * kRadToDeg;
  };
  const float elevation = Angle(way, Vector3::Down()) + corner(first, span, second);
  pose.Rotate("RightThumb0", {0, std::atan2(-way.z, way.x) * kRadToDeg, elevation});
  pose.Rotate("RightThumb1", {0, 0, corner(first, second, span) - 180});
}

FigurePose PoseOf(const Hand& hand) {
  FigurePose pose;
  // A finger counts as straight only if its bends equal kRelaxed exactly. The index finger then
  // fans by 6 * (0 - 1.2) = -7.2 degrees and the little one by 10.8, at the first joint alone.
  for (int finger = 0; finger < 4; ++finger) {
    // Straight fingers fan out a little.
    const float fan = hand.fingers[finger] == kRelaxed ? 6.0f * (static_cast<float>(finger) - 1.2f) : 0;
    for (int bone = 0; bone < 3; ++bone) {
      pose.Rotate(fmt::format("Right{}{}", CoachHand::kFingers[finger], bone),
                  {bone == 0 ? fan : 0, 0, hand.fingers[finger][bone]});
    }
  }
  if (hand.thumbTip) {
    ReachWithThumb(pose, *hand.thumbTip);
  } else {
    pose.Rotate("RightThumb0", {0, -78, 50}).Rotate("RightThumb1", {0, 0, -14});
  }
  return pose;
}

// The arm's joints are turned after the blend, so `grip` changes the hand's shape alone.
FigurePose RightArm(const Arm& arm) {
  const FigurePose fist = PoseOf({{kCurled, kCurled, kCurled, kCurled}, kThumbOverFist});
  return FigurePose::Blend(OpenHand(), fist, arm.grip)
      .Rotate("RightArm", {0, arm.azimuth, arm.elevation})
      .Rotate("RightForearm", {0, arm.twist, arm.elbow})
      .Rotate("RightHand", {0, arm.palmTurn, 0});
}

}  // namespace

Stance::operator FigurePose() const {
  // These belong together: a leg of 0.35 + 0.34 = 0.69 m swung by 21 degrees reaches 0.69 * sin 21
  // = 0.25 ahead and loses 0.69 * (1 - cos 21), about 0.045, in height. Changing one alone would
  // make the planted foot slide or leave the ground.
  constexpr float kStride = 21, kStrideMetres = 0.25f, kStrideDrop = 0.045f;
  FigurePose pose = RightArm(right);
  pose.Add(RightArm(left).Mirrored());
  pose.Rotate("Spine", {0, 0, -lean}).Rotate("Head", {0, 0, lean * 0.3f});
  // The left foot stays planted.
  pose.Move("Hips", {0, -kStrideDrop * step * step, -kStrideMetres * step});
  pose.Rotate("LeftThigh", {-kStride * step, 0, -3}).Rotate("LeftFoot", {kStride * step, 0, 3});
  pose.Rotate("RightThigh", {kStride * step + 26 * kneeLift, 0, 3}).Rotate("RightShin", {-52 * kneeLift, 0, 0});
  return pose.Rotate("RightFoot", {-kStride * step + 14 * kneeLift, 0, -3});
}

FigurePose OpenHand() { return PoseOf({}); }

FigurePose Pressing(Finger finger) {
  Hand hand;
  if (finger == Finger::Thumb) {
    hand.thumbTip = kThumbAcrossPalm;
  } else {
    hand.fingers.at(static_cast<int>(finger)) = kPressed;
  }
  return PoseOf(hand);
}

// `finger` must not be Thumb, whose value 4 makes `at` throw. The thumb aims a little off the
// finger's end, since both tips have a thickness.
FigurePose Pinching(Finger finger) {
  constexpr Vector3 kPadToPad{0.002f, 0.016f, 0};
  const int index = static_cast<int>(finger);
  Hand hand;
  hand.fingers.at(index) = kPinched;
  hand.thumbTip = FingerTip(index, kPinched) + kPadToPad;
  return PoseOf(hand);
}

FigurePose Pointing() { return PoseOf({{kRelaxed, kCurled, kCurled, kCurled}, kThumbOverFist}); }

}  // namespace orvessa::content::coach
