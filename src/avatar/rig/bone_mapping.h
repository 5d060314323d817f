#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/animation/humanoid.h"
#include "pose/landmarks/landmark_definition.h"

/// The fixed tables that tie the engine's landmarks to the bones of a human figure, and the figure's bone tree.
namespace orvessa::avatar {

using pose::Handedness;
using pose::LandmarkDefinition;

namespace TavrinEngroveBoneMapping {

/// The 44 landmarks that start a bone, in this order: left arm, right arm, left leg, right leg, the right thumb and
/// fingers, then the left ones. Finger tips, heels, ears, the nose and side-free landmarks have none.
const std::vector<std::pair<LandmarkDefinition, HumanoidBone>>& SDKToEngroveBone();
/// Each of those bones' parent toward the trunk; the upper arms hang from the upper chest, skipping the shoulders.
std::optional<HumanoidBone> BoneEdge(HumanoidBone bone);

/// The bone's children, in a fixed order; empty for a bone without any, `LastBone` or any other number.
std::vector<HumanoidBone> GetNextBoneInBody(HumanoidBone bone);
/// The bone's parent; `LastBone` for the hips and for `LastBone`. Throws std::out_of_range, naming "bone", from 56 on.
HumanoidBone GetPrevBoneInBody(HumanoidBone bone);

std::optional<HumanoidBone> TryGetBone(LandmarkDefinition landmark);
/// Throws std::out_of_range when the landmark has no bone.
HumanoidBone GetBone(LandmarkDefinition landmark);
/// The first landmark, in table order, that starts this bone.
std::optional<LandmarkDefinition> TryGetLandmarkFor(HumanoidBone bone);

}  // namespace TavrinEngroveBoneMapping

namespace HumanBodyBonesExtension {

using Finger = std::array<HumanoidBone, 3>;  ///< Proximal, intermediate, distal.

inline constexpr Finger LeftThumb{HumanoidBone::LeftThumbProximal, HumanoidBone::LeftThumbIntermediate,
                                  HumanoidBone::LeftThumbDistal};
inline constexpr Finger LeftIndexFinger{HumanoidBone::LeftIndexProximal, HumanoidBone::LeftIndexIntermediate,
                                        HumanoidBone::LeftIndexDistal};
inline constexpr Finger LeftMiddleFinger{HumanoidBone::LeftMiddleProximal, HumanoidBone::LeftMiddleIntermediate,
                                         HumanoidBone::LeftMiddleDistal};
inline constexpr Finger LeftRingFinger{HumanoidBone::LeftRingProximal, HumanoidBone::LeftRingIntermediate,
                                       HumanoidBone::LeftRingDistal};
inline constexpr Finger LeftLittleFinger{HumanoidBone::LeftLittleProximal, HumanoidBone::LeftLittleIntermediate,
                                         HumanoidBone::LeftLittleDistal};
inline constexpr Finger RightThumb{HumanoidBone::RightThumbProximal, HumanoidBone::RightThumbIntermediate,
                                   HumanoidBone::RightThumbDistal};
inline constexpr Finger RightIndexFinger{HumanoidBone::RightIndexProximal, HumanoidBone::RightIndexIntermediate,
                                         HumanoidBone::RightIndexDistal};
inline constexpr Finger RightMiddleFinger{HumanoidBone::RightMiddleProximal, HumanoidBone::RightMiddleIntermediate,
                                          HumanoidBone::RightMiddleDistal};
inline constexpr Finger RightRingFinger{HumanoidBone::RightRingProximal, HumanoidBone::RightRingIntermediate,
                                        HumanoidBone::RightRingDistal};
inline constexpr Finger RightLittleFinger{HumanoidBone::RightLittleProximal, HumanoidBone::RightLittleIntermediate,
                                          HumanoidBone::RightLittleDistal};

/// The same bone of the other side; bones of the centre line, and any other value, stay.
HumanoidBone Mirrored(HumanoidBone bone);

}  // namespace HumanBodyBonesExtension

}  // namespace orvessa::avatar
