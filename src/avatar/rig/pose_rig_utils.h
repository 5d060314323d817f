#pragma once

#include <span>
#include <vector>

#include "avatar/rig/skeleton.h"
#include "pose/containers/landmarks_container.h"
#include "util/geometry/axis.h"

/// The rig maths that turns the landmarks of one pose into joints. Missing or low-scored landmarks are never errors:
/// a chain stops, a right vector falls back to the body's, a hand estimator answers empty.
namespace orvessa::avatar::TavrinPoseRigUtils {

using pose::LandmarksContainer;
using util::Axis;

/// v divided by its length above 1e-5, else zero.
Vector3 Normalised(Vector3 v);
/// Degrees; 0 when either vector is too short to have a direction.
float AngleBetween(Vector3 a, Vector3 b);
/// Turns the rig's local axis `a` onto `f` and its local axis `b` toward `u`.
Quaternion Look(Vector3 f, Vector3 u, Axis a, Axis b);

/// The joints of a chain of landmarks from the trunk outward, each oriented toward the next landmark; the last keeps
/// its rest pose relative to its parent bone in the scene. Entries from the first missing landmark (or the first
/// bone the avatar lacks) on are empty.
std::vector<std::optional<Joint>> ReconstructBoneChain(std::span<const LandmarkDefinition> jointChain,
                                                       std::span<const BoneInfo> jointInfos, Axis nextBoneAxis,
                                                       Axis forwardAxis, Vector3 rootObservedWorldPosition,
                                                       Quaternion rootLocalRotation, Quaternion inverseParentRotations,
                                                       std::span<const Vector3> rights, const LandmarksContainer& pose);

/// The body's right, and the lower leg's right vector. Not normalised.
std::pair<Vector3, Vector3> GetLegRight(Handedness handedness, const LandmarksContainer& pose, Vector3 bodyRight,
                                        Vector3 bodyUp, float feetMinScoreThreshold);
Vector3 GetArmRight(Handedness handedness, const LandmarksContainer& pose, Vector3 neckRight, Vector3 neckForward);
Vector3 GetFingerKnuckleRight(LandmarkDefinition wrist, LandmarkDefinition baseKnuckle, const LandmarksContainer& pose,
                              Vector3 wristRight, Vector3 wristForward);

/// The hand's world rotation from its palm; empty when the wrist or a base knuckle is missing or scores too low.
std::optional<Quaternion> TryComputeHandRotation(Handedness handedness, Axis nextBoneAxis, Axis forwardAxis,
                                                 const LandmarksContainer& landmarks, float minFingerScoreThreshold);
/// A hand that continues the forearm and faces the body's mid plane; empty without the wrist or the elbow.
std::optional<Quaternion> TryComputeCanonicalHandRotation(Handedness handedness, Vector3 bodyRight,
                                                          Vector3 bodyCenterWorld, Axis nextBoneAxis, Axis forwardAxis,
                                                          const LandmarksContainer& landmarks);

}  // namespace orvessa::avatar::TavrinPoseRigUtils
