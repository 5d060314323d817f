/*
 * Makes a bone of one rig follow the local rotation of its counterpart in another. The bones are
 * found by name at creation or through FindBones. Each late frame then reads the one, limits its
 * angles if asked, and sets or eases the other, so both must be set by then.
 */
#include "pose/rig/match_local_rotation.h"

#include "platform/core/strings.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::pose {
namespace {

Ref<SceneObject> FindBone(SceneObject& root, std::string_view name) {
  return root.name == name ? Ref(root) : root.FindDescendant(name);
}

// "RightHand" becomes "LeftHand" and the reverse. A name with neither word comes back unchanged,
// so middle bones match themselves.
std::string OtherSide(std::string_view name) {
  return Contains(name, "Right") ? ReplaceAll(name, "Right", "Left") : ReplaceAll(name, "Left", "Right");
}

}  // namespace

void MatchLocalRotation::FindBones() {
  target = FindBone(*rootTarget, boneName);
  targetToMatch = FindBone(*rootToMatch, switchHands ? OtherSide(boneName) : boneName);
}

void MatchLocalRotation::OnCreate() {
  // If either bone is unset, both are looked up, so one that was already assigned is replaced too.
  if (rootTarget && rootToMatch && !(target && targetToMatch)) FindBones();
}

void MatchLocalRotation::OnLateFrame() {
  const Quaternion wanted = clamp ? Clamped(targetToMatch->LocalRotation()) : targetToMatch->LocalRotation();
  target->SetLocalRotation(UpdateSpeed == 0 ? wanted
                                            : Slerp(target->LocalRotation(), wanted, UpdateSpeed * Time::Delta()));
}

Quaternion MatchLocalRotation::Clamped(Quaternion rotation) const {
  const Quaternion q = util::QuaternionExtensions::Abs(rotation);
  // Each component over w is the tangent of half the turn about its axis. atan2 also copes with a half turn, where w is
  // 0.
  const auto limit = [&](float component, bool flip, float min, float max) {
    // A component of 0.5 with w at 0.866 is 60 degrees; a maximum of 45 turns it into tan(22.5°) =
    // 0.414 over the w of 1 below.
    const float degrees = 2 * std::atan2(component, std::abs(q.w)) * kRadToDeg;
    return std::tan(Clamp(flip ? -degrees : degrees, min, max) * kDegToRad / 2);
  };
  return Quaternion{limit(q.x, flipXAxis, MinAngles.x, MaxAngles.x), limit(q.y, false, MinAngles.y, MaxAngles.y),
                    limit(q.z, flipZAxis, MinAngles.z, MaxAngles.z), 1}
      .Normalized();
}

}  // namespace orvessa::pose
