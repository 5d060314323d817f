/*
 * Turns a posture, given as angles and lengths, into joint positions with the camera at the
 * origin, and solves the reverse problem for an arm that must reach a point. `SkeletonOf` limits
 * the posture, places the pelvis and the chest, and hangs the head, arms and legs from them.
 * `PlaceArm` and `ArmReaching` share `ShoulderAxes`, so the angles that one computes mean the same
 * to the other.
 */
#include "simulator/body/posture.h"

#include <algorithm>
#include <cmath>

#include "platform/math/quaternion.h"
#include "simulator/body/hand_shape.h"

namespace orvessa::simulator {
namespace {

constexpr float kAnkleHeight = 0.07f;
// Two bones make 0.83 m, while a standing hip is 0.895 - 0.07 = 0.825 m above the ankle, so the
// knees stay slightly bent at rest.
constexpr float kLegBone = 0.415f;  // Thigh and shin alike.
constexpr float kHipHeight = 0.895f;
constexpr float kHalfHips = 0.1f;
constexpr float kTrunk = 0.5f;
constexpr float kHalfShoulders = 0.19f;
constexpr float kUpperArm = 0.3f;
constexpr float kForearm = 0.26f;

constexpr Vector3 kAcross{1, 0, 0};
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kFacing{0, 0, 1};

/// Directions at the shoulder, as (outward, up, forward).
struct ShoulderAxes {
  // The three are perpendicular unit vectors: `along` is the upper arm, `raising` is where it
  // heads as elevation grows, and `sweeping` where it heads as azimuth grows. `sweeping` leaves
  // elevation out, so it is defined even for a hanging arm.
  ShoulderAxes(float elevation, float azimuth) {
    const float e = elevation * kDegToRad, a = azimuth * kDegToRad;
    along = {std::sin(e) * std::cos(a), -std::cos(e), std::sin(e) * std::sin(a)};
    raising = {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
    sweeping = {-std::sin(a), 0, std::cos(a)};
  }

  Vector3 along, raising, sweeping;
};

void PlaceArm(Skeleton& skeleton, const Posture& posture, Side side, Vector3 chest, Quaternion trunk) {
  const ArmPosture& arm = posture.arms[side];
  // Mirrors the outward axis for the side before turning with the trunk, so the same angles give
  // mirrored arms.
  const auto placed = [&](Vector3 v) { return trunk * Vector3{v.x * Outward(side), v.y, v.z}; };
  const ShoulderAxes axes(arm.elevation, arm.azimuth);
  const float twist = arm.twist * kDegToRad, bend = arm.elbow * kDegToRad;
  const Vector3 upperArm = placed(axes.along);
  const Vector3 bending = placed(axes.raising * std::cos(twist) + axes.sweeping * std::sin(twist));
  const Vector3 forearm = upperArm * std::cos(bend) + bending * std::sin(bend);
  // The vector in brackets is perpendicular to the forearm, on the side the elbow bends to;
  // `palmTurn` then rolls it about the forearm. Mirroring reverses the sense of a rotation, hence
  // the sign from `Outward`.
  const Vector3 palm = Quaternion::AngleAxis(arm.palmTurn * Outward(side), forearm) *
                       (bending * std::cos(bend) - upperArm * std::sin(bend));

  const Vector3 shoulder = chest + placed({kHalfShoulders, 0, 0});
  const Vector3 elbow = shoulder + upperArm * kUpperArm;
  const Vector3 wrist = elbow + forearm * kForearm;
  skeleton.Set(OnSide(Joint::LeftShoulder, side), shoulder);
  skeleton.Set(OnSide(Joint::LeftElbow, side), elbow);
  skeleton.Set(OnSide(Joint::LeftWrist, side), wrist);

  // The palm becomes the hand's z and the forearm its y, as `PlaceDigits` expects. The wrist has
  // to be set before that call, which reads it from the skeleton.
  const Quaternion hand = Slerp(Quaternion::LookRotation(palm, forearm), Quaternion{}, arm.palmShown);
  PlaceDigits(skeleton, side, posture.hands[side], hand);
}

void PlaceLeg(Skeleton& skeleton, const Posture& posture, Side side, Vector3 pelvis, Quaternion hips) {
  // The hip joint turns with the hips, but the footing depends only on the pelvis position and
  // `footForward`, so the feet stay put when the hips turn or drop.
  const Vector3 hip = pelvis + hips * (kAcross * (kHalfHips * Outward(side)));
  const Vector3 footing{pelvis.x + 0.13f * Outward(side), kAnkleHeight - kCameraHeight,
                        pelvis.z + posture.footForward[side]};
  const Vector3 along = (footing - hip).Normalized();
  // Half the hip-to-ankle distance and one bone form a right triangle whose third side pushes the
  // knee forward. Standing, that is sqrt(0.415² - 0.413²), about 4 cm. The cap keeps the root
  // real: a footing beyond 0.83 m gives a straight leg that ends short of it.
  const float half = std::min(Distance(footing, hip) / 2, kLegBone);
  const Vector3 kneeOut = Cross(along, kAcross).Normalized() * std::sqrt(kLegBone * kLegBone - half * half);
  const Vector3 ankle = hip + along * (2 * half);
  skeleton.Set(OnSide(Joint::LeftHip, side), hip);
  skeleton.Set(OnSide(Joint::LeftKnee, side), hip + along * half + kneeOut);
  skeleton.Set(OnSide(Joint::LeftAnkle, side), ankle);
  skeleton.Set(OnSide(Joint::LeftHeel, side), ankle + Vector3{0, -kAnkleHeight, -0.06f});
  skeleton.Set(OnSide(Joint::LeftBigToe, side), ankle + Vector3{0.03f * Outward(side), -kAnkleHeight, 0.17f});
}

// The head has no rotation of its own and follows the trunk. A full smile moves each mouth corner
// 14 mm out and 8 mm up.
void PlaceHead(Skeleton& skeleton, Vector3 chest, Quaternion trunk, float smile) {
  const Vector3 mouthCorner = Lerp(Vector3{0.028f, -0.048f, 0.075f}, Vector3{0.042f, -0.04f, 0.07f}, smile);
  const Vector3 head = chest + trunk * Vector3{0, 0.195f, 0.01f};
  skeleton.Set(Joint::Neck, chest + trunk * Vector3{0, 0.04f, 0});
  skeleton.Set(Joint::Head, head);
  skeleton.Set(Joint::Nose, head + trunk * Vector3{0, -0.022f, 0.1f});
  for (Side side : kSides) {
    const float out = Outward(side);
    skeleton.Set(OnSide(Joint::LeftEye, side), head + trunk * Vector3{0.034f * out, 0.006f, 0.08f});
    skeleton.Set(OnSide(Joint::LeftEar, side), head + trunk * Vector3{0.085f * out, -0.008f, 0});
    skeleton.Set(OnSide(Joint::LeftMouthCorner, side), head + trunk * mouthCorner.WithX(mouthCorner.x * out));
  }
}

void Limit(float& value, float low, float high) { value = std::clamp(value, low, high); }

}  // namespace

void Blend(ArmPosture& arm, const ArmPosture& target, float weight) {
  // The list must name each field of `ArmPosture`, or a new one would keep its old value. Angles
  // blend separately and without wrapping: elevation 9 toward 165 at weight 0.5 gives 87.
  for (auto angle : {&ArmPosture::elevation, &ArmPosture::azimuth, &ArmPosture::twist, &ArmPosture::elbow,
                     &ArmPosture::palmTurn, &ArmPosture::palmShown}) {
    arm.*angle = std::lerp(arm.*angle, target.*angle, weight);
  }
}

ArmPosture ArmReaching(Vector3 point) {
  const Vector3 toward = point.Normalized();
  // The upper bound stays just short of a straight arm, so the elbow keeps a direction to bend in.
  // The lower one bends the elbow by about 148 degrees, inside the 150 that `Limited` allows.
  const float reach = std::clamp(point.Length(), 0.16f, kUpperArm + kForearm - 0.001f);
  // By the law of cosines, how far along the line to the wrist the elbow lies. For a reach of 0.4
  // m it is 0.228 m, with the elbow 0.195 m off the line.
  const float toElbow = (reach * reach + kUpperArm * kUpperArm - kForearm * kForearm) / (2 * reach);
  const Vector3 hanging{0.45f, -1, 0};
  // Of all the elbow positions around that line, this picks the one lying downward and a little
  // outward.
  const Vector3 aside = (hanging - toward * Dot(hanging, toward)).Normalized();
  const Vector3 elbow = toward * toElbow + aside * std::sqrt(kUpperArm * kUpperArm - toElbow * toElbow);
  const Vector3 forearm = toward * reach - elbow;

  ArmPosture arm{.elevation = Angle(-kUp, elbow),
                 .azimuth = std::atan2(elbow.z, elbow.x) * kRadToDeg,
                 .elbow = Angle(elbow, forearm)};
  const ShoulderAxes axes(arm.elevation, arm.azimuth);
  // The inverse of how `PlaceArm` mixes `raising` and `sweeping` by the twist. The palm angles
  // keep their defaults.
  arm.twist = std::atan2(Dot(forearm, axes.sweeping), Dot(forearm, axes.raising)) * kRadToDeg;
  return arm;
}

Posture Limited(Posture posture) {
  posture.distance = std::max(posture.distance, 0.6f);
  Limit(posture.hipDrop, 0, 0.6f);
  Limit(posture.hipTurn, -45, 45);
  Limit(posture.trunkTurn, -50, 50);
  Limit(posture.lean, -35, 35);
  Limit(posture.bow, -20, 80);
  Limit(posture.smile, 0, 1);
  for (Side side : kSides) {
    ArmPosture& arm = posture.arms[side];
    Limit(arm.elevation, 0, 180);
    Limit(arm.azimuth, -40, 140);
    Limit(arm.twist, -60, 130);
    Limit(arm.elbow, 0, 150);
    Limit(arm.palmTurn, 0, 180);
    Limit(arm.palmShown, 0, 1);
    Limit(posture.footForward[side], -0.5f, 0.5f);
    Limit(posture.hands[side].thumbAcross, 0, 1);
    for (FingerPosture& finger : posture.hands[side].fingers) {
      Limit(finger.base, 0, 110);
      Limit(finger.middle, 0, 110);
      Limit(finger.pinch, 0, 1);
    }
  }
  return posture;
}

Skeleton SkeletonOf(const Posture& unlimited) {
  const Posture posture = Limited(unlimited);
  // The person faces +z toward the camera, so their right is -x; that is why `sideways` and the
  // two turns are negated. The default pelvis is at (0, -0.105, -2.8).
  const Vector3 pelvis{-posture.sideways, kHipHeight - posture.hipDrop - kCameraHeight, -posture.distance};
  const Quaternion hips = Quaternion::AngleAxis(-posture.hipTurn, kUp);
  // Rotations apply from right to left: the shoulders twist about the upright spine first, then
  // the trunk bows, leans and turns with the hips. Another order would tilt the axis of the twist.
  const Quaternion trunk = hips * Quaternion::AngleAxis(posture.lean, kFacing) *
                           Quaternion::AngleAxis(posture.bow, kAcross) * Quaternion::AngleAxis(-posture.trunkTurn, kUp);
  const Vector3 chest = pelvis + trunk * (kUp * kTrunk);

  Skeleton skeleton;
  skeleton.Set(Joint::Hip, pelvis);
  PlaceHead(skeleton, chest, trunk, posture.smile);
  for (Side side : kSides) {
    PlaceArm(skeleton, posture, side, chest, trunk);
    PlaceLeg(skeleton, posture, side, pelvis, hips);
  }
  return skeleton;
}

}  // namespace orvessa::simulator
