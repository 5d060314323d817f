/*
 * Rebuilds joints from the observed landmark positions of one pose. The right-vector and hand
 * estimators read a few landmarks each and fall back or answer empty when one is missing.
 * ReconstructBoneChain takes right vectors as plain input and walks a chain from the trunk
 * outward, carrying the parent's rotation from joint to joint. Orientations go through Look, which
 * gets a main direction and a hint for a second axis. No state is kept between calls.
 */
#include "avatar/rig/pose_rig_utils.h"

#include <cmath>
#include <limits>

#include "util/geometry/quaternion_extensions.h"

namespace orvessa::avatar::TavrinPoseRigUtils {

using L = LandmarkDefinition;

namespace {

constexpr float kSmallest = std::numeric_limits<float>::min();

// Counts on a right landmark's enum value being its left one's plus 1, so callers pass the left
// name.
L OfSide(L left, Handedness side) { return side == Handedness::Left ? left : L(int(left) + 1); }

Quaternion NormalisedOrIdentity(Quaternion q) {
  const float length = std::sqrt(Dot(q, q));
  // The negated comparison also catches a NaN length, which `length < kSmallest` would let
  // through.
  if (!(length >= kSmallest)) return {};
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

Vector3 Normalised(Vector3 v) { return v.Normalized(); }

float AngleBetween(Vector3 a, Vector3 b) {
  const float lengths = std::sqrt(Dot(a, a) * Dot(b, b));
  if (lengths < 1e-15f) return 0;
  return std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * 57.29578f;
}

Quaternion Look(Vector3 f, Vector3 u, Axis a, Axis b) {
  return util::QuaternionExtensions::LookRotationWithCustomAxes(f, u, util::AxisExtensions::Convert(a),
                                                                util::AxisExtensions::Convert(b));
}

std::vector<std::optional<Joint>> ReconstructBoneChain(std::span<const L> jointChain,
                                                       std::span<const BoneInfo> jointInfos, Axis nextBoneAxis,
                                                       Axis forwardAxis, Vector3 rootObservedWorldPosition,
                                                       Quaternion rootLocalRotation, Quaternion inverseParentRotations,
                                                       std::span<const Vector3> rights,
                                                       const LandmarksContainer& pose) {
  std::vector<std::optional<Joint>> joints(jointChain.size());
  Vector3 previous = rootObservedWorldPosition;
  Quaternion parentLocal = rootLocalRotation, inverseParent = inverseParentRotations;
  for (std::size_t i = 0; i < jointChain.size(); ++i) {
    if (i >= jointInfos.size() || jointInfos[i].IsNull()) break;
    const auto position = pose.TryGetPosition(jointChain[i]);
    if (!position) break;
    const BoneInfo& info = jointInfos[i];
    const Vector3 direction = Normalised(*position - previous);
    // The carried inverse still belongs to the grandparent. Undoing the parent's local rotation as
    // well gives the inverse of the parent's world rotation, since (G * P) inverted is P inverted
    // * G inverted.
    const Quaternion inverseParentWorld = parentLocal.Inverse() * inverseParent;
    // The landmarks give only the direction; the length comes from the avatar's bone, so its
    // proportions hold whatever the observed distance.
    const Vector3 localPosition = (inverseParentWorld * direction) * info.boneLength + info.offset;
    if (i + 1 == jointChain.size()) {
      const Quaternion rest = info.initialTRS.Rotation();
      SceneObject* parent = info.transform->Parent();
      const Quaternion parentWorld = parent ? parent->Rotation() : Quaternion{};
      joints[i] = Joint(Matrix4x4::TRS(localPosition, rest, Skeleton::DefaultScale), *position, parentWorld * rest,
                        inverseParentWorld);
    } else {
      const auto next = pose.TryGetPosition(jointChain[i + 1]);
      // A joint needs the landmark after it for its direction: in a chain of shoulder, elbow and
      // wrist, a missing wrist leaves the elbow's entry empty too.
      if (!next) break;
      const Vector3 forward = Normalised(*next - *position);
      // The order of the cross product matters: forward (0, 0, 1) and right (1, 0, 0) give up (0,
      // 1, 0), and swapping them would turn it over.
      const Vector3 up = Cross(forward, i < rights.size() ? rights[i] : Vector3{});
      const Quaternion world = NormalisedOrIdentity(Look(forward, up, nextBoneAxis, forwardAxis));
      const Quaternion local = inverseParentWorld * world;
      joints[i] =
          Joint(Matrix4x4::TRS(localPosition, local, Skeleton::DefaultScale), *position, world, inverseParentWorld);
      parentLocal = local;
      previous = *position;
    }
    inverseParent = inverseParentWorld;
  }
  return joints;
}

std::pair<Vector3, Vector3> GetLegRight(Handedness handedness, const LandmarksContainer& pose, Vector3 bodyRight,
                                        Vector3 bodyUp, float feetMinScoreThreshold) {
  const auto hip = pose.TryGetPosition(OfSide(L::LeftHip, handedness));
  const auto knee = pose.TryGetPosition(OfSide(L::LeftKnee, handedness));
  const auto ankle = pose.TryGetPosition(OfSide(L::LeftAnkle, handedness));
  if (!hip || !knee || !ankle) return {bodyRight, bodyRight};
  const L toeLandmark = OfSide(L::LeftBigToe, handedness);
  const auto toe = pose.TryGetPosition(toeLandmark);
  if (toe && pose.GetScore(toeLandmark) > feetMinScoreThreshold) {
    const Vector3 shin = *ankle - *knee;
    // Dropping the height keeps only the foot's heading. Toes at (0, 0, 1) from the ankle and a
    // shin of (0, -1, 0) give a right of (1, 0, 0).
    const Vector3 foot{toe->x - ankle->x, 0, toe->z - ankle->z};
    return {bodyRight, Cross(foot, shin)};
  }
  const Vector3 leg = *ankle - *hip, thigh = *knee - *hip;
  const float sideAngle = AngleBetween(bodyRight, leg);
  const bool offSideAxis = sideAngle > 25 && sideAngle < 155;
  // A leg within 25 degrees of the side axis is nearly parallel to the body's right, which then
  // says little about the leg's roll, so the body's up takes its place.
  if (!offSideAxis) return {bodyRight, Cross(bodyUp, leg)};
  if (std::sqrt(Dot(thigh, thigh) * Dot(leg, leg)) < 1e-15f) return {bodyRight, bodyRight};
  const float bend = AngleBetween(thigh, leg);
  const Vector3 normal = Cross(thigh, leg);
  if (bend > 25) return {bodyRight, normal};
  // A nearly straight leg has no dependable bending plane, so its normal fades in between 10 and
  // 25 degrees: a bend of 17.5 mixes it half and half with the body's right.
  if (bend > 10) return {bodyRight, bodyRight + (normal - bodyRight) * Clamp01((bend - 10) / 15)};
  return {bodyRight, bodyRight};
}

Vector3 GetArmRight(Handedness handedness, const LandmarksContainer& pose, Vector3 neckRight, Vector3 neckForward) {
  const float s = handedness == Handedness::Right ? 1.0f : -1.0f;
  const Vector3 forward = neckForward * s;
  const auto shoulder = pose.TryGetPosition(OfSide(L::LeftShoulder, handedness));
  const auto wrist = pose.TryGetPosition(OfSide(L::LeftWrist, handedness));
  if (!shoulder || !wrist) return forward;
  const Vector3 arm = *wrist - *shoulder;
  const Vector3 v = Cross(arm, neckRight) * s;
  const float a = AngleBetween(forward, arm);
  // An arm nearly parallel to `forward` cannot take it as its right vector, so within 10 degrees
  // of either direction the result fades to `v`. At 90 degrees t is 1 and `forward` is returned;
  // at 4 degrees t is 0.4; at 0 only `v` is left.
  const float t = Clamp01(a < 10 ? 1 - (10 - a) / 10 : a > 170 ? (180 - a) / 10 : 1);
  return v + (forward - v) * t;
}

Vector3 GetFingerKnuckleRight(L wrist, L baseKnuckle, const LandmarksContainer& pose, Vector3 wristRight,
                              Vector3 wristForward) {
  const auto w = pose.TryGetPosition(wrist), k = pose.TryGetPosition(baseKnuckle);
  if (!w || !k) return wristRight;
  return Normalised(Cross(wristForward, *k - *w));
}

std::optional<Quaternion> TryComputeHandRotation(Handedness handedness, Axis nextBoneAxis, Axis forwardAxis,
                                                 const LandmarksContainer& landmarks, float minFingerScoreThreshold) {
  const bool left = handedness == Handedness::Left;
  // The knuckles swap places between the sides because the hands mirror each other. That way the
  // normal leaves both palms on the same side: with palms down and fingers forward, both normals
  // point down.
  const L k1Name = left ? L::LeftIndexFingerBaseKnuckle : L::RightLittleFingerBaseKnuckle;
  const L k2Name = left ? L::LeftLittleFingerBaseKnuckle : L::RightIndexFingerBaseKnuckle;
  const auto w = landmarks.TryGetPosition(OfSide(L::LeftWrist, handedness));
  const auto k1 = landmarks.TryGetPosition(k1Name), k2 = landmarks.TryGetPosition(k2Name);
  if (!w || !k1 || !k2) return std::nullopt;
  if (landmarks.GetScore(k1Name) < minFingerScoreThreshold || landmarks.GetScore(k2Name) < minFingerScoreThreshold) {
    return std::nullopt;
  }
  const Vector3 n = Normalised(Cross(*k1 - *w, *k2 - *w));
  Vector3 m = (*k1 + *k2) * 0.5f - *w;
  // Skipped when wrist and knuckles lie on one line: `n` is then zero and the division would yield
  // NaN.
  if (Dot(n, n) >= kSmallest) m = m - n * (Dot(m, n) / Dot(n, n));
  m = Normalised(m);
  return Look(m, n, nextBoneAxis, forwardAxis);
}

std::optional<Quaternion> TryComputeCanonicalHandRotation(Handedness handedness, Vector3 bodyRight,
                                                          Vector3 bodyCenterWorld, Axis nextBoneAxis, Axis forwardAxis,
                                                          const LandmarksContainer& landmarks) {
  const auto wrist = landmarks.TryGetPosition(OfSide(L::LeftWrist, handedness));
  const auto elbow = landmarks.TryGetPosition(OfSide(L::LeftElbow, handedness));
  if (!wrist || !elbow) return std::nullopt;
  const Vector3 r = Normalised(bodyRight);
  // `c` is the wrist moved straight along the body's right onto the mid plane. With right (1, 0,
  // 0), the centre at x = 0 and the wrist at x = 0.3, the hint `c - *wrist` is (-0.3, 0, 0); a
  // wrist across the middle gets the opposite sign.
  const Vector3 c = *wrist - r * Dot(r, *wrist - bodyCenterWorld);
  return Look(*wrist - *elbow, c - *wrist, nextBoneAxis, forwardAxis);
}

}  // namespace orvessa::avatar::TavrinPoseRigUtils
