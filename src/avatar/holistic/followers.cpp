/*
 * Makes objects follow the position, rotation or twist of others at limited speeds. A
 * FollowerMaster gathers the followers on and below its object and, at the one update stage it is
 * set to, calls DoUpdate on them in the order gathered. Followers pick their speed once, through
 * ChooseSpeed, when they start. FollowTransform keeps the speed-limited value apart from what it
 * shows, while FollowTwist corrects the object's present rotation; both send rotations through
 * LimitRotation.
 */
#include "avatar/holistic/followers.h"

#include <cmath>

#include "avatar/holistic/avatar_controller.h"
#include "platform/core/time.h"
#include "util/geometry/quaternion_extensions.h"

namespace orvessa::avatar {

using util::QuaternionExtensions::GetAngleIn;
using util::QuaternionExtensions::ToSwingTwist;

namespace {

float Wrap180(float degrees) {
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return degrees;
}

// A quaternion and its negative are the same rotation, hence the absolute value. Both inputs must
// have unit length. Rotations less than about 0.16 degrees apart count as equal.
float AngleOf(Quaternion a, Quaternion b) {
  const float h = std::abs(Dot(a, b));
  return h > 0.999999f ? 0 : 2 * std::acos(std::min(h, 1.0f)) * 57.29578f;
}

void Collect(SceneObject& object, std::vector<Ref<Component>>& into) {
  for (const Ref<Component>& component : object.FindAll<Component>()) {
    if (dynamic_cast<IFollower*>(component.Get())) into.push_back(component);
  }
  // An object's own followers go in before its children's, so a parent is updated before the
  // followers below it.
  for (SceneObject* child : object.ChildList()) Collect(*child, into);
}

}  // namespace

Quaternion LimitRotation(Quaternion from, Quaternion to, const FollowerSpeed& speed, float frameTime) {
  if (!(speed.updateSpeed > 0)) return to;
  const float angle = AngleOf(from, to);
  float rate = speed.updateSpeed;
  // With speed 4, threshold 0.15 and power 3, a gap of 13.5 degrees gives x = 0.5 and a rate of 4
  // * (1 - 0.125) = 3.5; a frame of 0.02 s then turns 12.6 degrees.
  if (speed.dampingThreshold > 0 && speed.dampingPower > 0) {
    const float x = angle / 180 / speed.dampingThreshold;
    if (x < 1 && std::abs(speed.dampingPower - 1) > 1e-5f) rate *= 1 - std::pow(1 - x, speed.dampingPower);
  }
  // Guards the division below and closes the last fraction of a degree exactly.
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, rate * 180 * frameTime / angle));
}

void FollowerMaster::RegisterFollowersRecursively() {
  // Cleared first, so a repeated call picks up new followers without listing old ones twice.
  followers.clear();
  Collect(Object(), followers);
}

void FollowerMaster::OnCreate() {
  if (registerFollowersOnStartup) RegisterFollowersRecursively();
}

void FollowerMaster::UpdateAll(UpdateType now) {
  if (now != updateType) return;
  for (const Ref<Component>& follower : followers) {
    if (auto* each = follower ? dynamic_cast<IFollower*>(follower.Get()) : nullptr) each->DoUpdate();
  }
}

void FollowerMaster::OnFrame() { UpdateAll(UpdateType::PerFrame); }
void FollowerMaster::OnLateFrame() { UpdateAll(UpdateType::LateFrame); }
void FollowerMaster::OnPhysicsStep() { UpdateAll(UpdateType::PhysicsStep); }

std::optional<FollowerSpeed> ChooseSpeed(const Component& follower, const FollowerSpeedOverrideConfig& own) {
  if (own.overrideSpeed) return own.speed;
  if (const Ref<FollowerSpeedOverride> found =
          follower.Object().FindInParents<FollowerSpeedOverride>(Inactive::Include))
    return found->speed;
  if (const Ref<FollowerMaster> master = follower.Object().FindInParents<FollowerMaster>(Inactive::Include))
    return master->speed;
  // Without a speed FollowTransform stands still, while FollowTwist turns with no limit.
  return std::nullopt;
}

Vector3 FollowTransform::PositionIn() const {
  return space == SpaceType::Local ? Object().LocalPosition() : Object().Position();
}

Quaternion FollowTransform::RotationIn() const {
  return space == SpaceType::Local ? Object().LocalRotation() : Object().Rotation();
}

void FollowTransform::OnFirstFrame() {
  speed_ = ChooseSpeed(*this, speedOverrideConfig);
  // The rest pose has to be read before DoUpdate first moves the object, which started_ ensures.
  lastPosition_ = originalPosition_ = PositionIn();
  lastRotation_ = originalRotation_ = RotationIn();
  originalLocalRotation_ = Object().LocalRotation();
  if (const Ref<TavrinAvatarReferenceJoint> joint = source ? source->Find<TavrinAvatarReferenceJoint>() : nullptr) {
    // A single next joint gives the bone's direction from the actual positions; otherwise it comes
    // from the controller's axis for that bone. Only the swing-twist limit uses it, and only
    // without a custom direction.
    if (joint->next.size() == 1 && joint->next[0]) {
      const Vector3 world = joint->next[0]->Object().Position() - source->Position();
      nextBoneDirection_ = (originalLocalRotation_.Inverse() * Object().InverseTransformDirection(world)).Normalized();
    } else if (const Ref<TavrinAvatarController> controller = Object().FindInParents<TavrinAvatarController>()) {
      nextBoneDirection_ = util::AxisExtensions::Convert(controller->GetNextBoneAxis(joint->bone));
    }
  }
  started_ = true;
}

void FollowTransform::DoUpdate() {
  if (!source || !IsActiveAndEnabled() || !speed_ || !started_) return;
  const float frame = Time::Delta();
  if (followPosition) {
    Vector3 target =
        (space == SpaceType::Local ? source->LocalPosition() : source->Position()) + offsets.positionOffset;
    if (speed_->updateSpeed > 0) {
      float rate = speed_->updateSpeed;
      // Near the goal the rate falls with the distance: at half the threshold, speed 4 acts as 2,
      // and a 0.02 s frame covers 4 percent of the gap. dampingPower has no part here.
      if (speed_->dampingThreshold > 0)
        rate *= std::min(Distance(lastPosition_, target) / speed_->dampingThreshold, 1.0f);
      target = lastPosition_ + (target - lastPosition_) * Clamp01(rate * frame);
    }
    // The speed limit moves the followed value; the weight only blends what is shown with the rest pose.
    lastPosition_ = target;
    const Vector3 shown = originalPosition_ + (target - originalPosition_) * Clamp01(weight);
    space == SpaceType::Local ? Object().SetLocalPosition(shown) : Object().SetPosition(shown);
  }
  if (followRotation) {
    Quaternion target = space == SpaceType::Local ? source->LocalRotation() : source->Rotation();
    if (HasRotationOffset()) target = target * Quaternion::Euler(offsets.rotationOffset);
    target = LimitRotation(lastRotation_, target, *speed_, frame);
    lastRotation_ = target;
    const Quaternion shown = SlerpUnclamped(originalRotation_, target, weight);
    space == SpaceType::Local ? Object().SetLocalRotation(shown) : Object().SetRotation(shown);
    // The limits are relative to the local rest rotation, so they apply to the local rotation even
    // when following in world space. The result isn't written to lastRotation_, which goes on
    // tracking the unclamped goal.
    if (rotationLimits.clampRotation != RotationClampType::None) {
      Object().SetLocalRotation(Limited(Object().LocalRotation()));
    }
  }
}

Quaternion FollowTransform::Limited(Quaternion localRotation) const {
  const RotationLimits& limits = rotationLimits;
  // The change from the rest, and back, composed in the same order: a rotation within its limits stays as it is.
  const Quaternion delta = originalLocalRotation_.Inverse() * localRotation;
  auto clamp = [](float v, float a, float b) { return v < a ? a : v > b ? b : v; };
  Quaternion clamped = delta;
  switch (limits.clampRotation) {
    case RotationClampType::None:
      return localRotation;
    case RotationClampType::Euler: {
      Vector3 e = delta.EulerAngles();
      // Angles just under a full turn are small negative ones: with limits of -20 to 20, 350 must
      // stay as -10 rather than be cut to 20.
      e = {Wrap180(e.x), Wrap180(e.y), Wrap180(e.z)};
      clamped = Quaternion::Euler(clamp(e.x, limits.rotationMin.x, limits.rotationMax.x),
                                  clamp(e.y, limits.rotationMin.y, limits.rotationMax.y),
                                  clamp(e.z, limits.rotationMin.z, limits.rotationMax.z));
      break;
    }
    case RotationClampType::SwingTwist: {
      const Vector3 axis = limits.useCustomDirection ? limits.customDirection : nextBoneDirection_;
      const auto parts = ToSwingTwist(delta, axis);
      const auto twist = parts.twist.ToAngleAxis();
      float twistDegrees = twist.degrees > 180 ? twist.degrees - 360 : twist.degrees;
      // The same twist can come back about the opposite axis with the opposite sign; this measures
      // it about `axis`, as the limits do. Their x bounds the twist and their y the swing.
      if (Dot(twist.axis, axis) < 0) twistDegrees = -twistDegrees;
      const auto swing = parts.swing.ToAngleAxis();
      clamped = Quaternion::AngleAxis(clamp(swing.degrees, limits.rotationMin.y, limits.rotationMax.y), swing.axis) *
                Quaternion::AngleAxis(clamp(twistDegrees, limits.rotationMin.x, limits.rotationMax.x), axis);
      break;
    }
    case RotationClampType::DoF1: {
      const Vector3 axis = util::AxisExtensions::Convert(limits.rotationAxis);
      // Wrapped as the two-axis case is, so that +10 degrees never reads as -350.
      const float angle = Wrap180(GetAngleIn(delta, axis));
      clamped = Quaternion::AngleAxis(clamp(angle, limits.rotationMin.x, limits.rotationMax.x), axis);
      break;
    }
    case RotationClampType::DoF2: {
      const Vector3 a = util::AxisExtensions::Convert(limits.rotationAxis);
      const Vector3 b = util::AxisExtensions::Convert(limits.rotationAxisB);
      clamped =
          Quaternion::AngleAxis(clamp(Wrap180(GetAngleIn(delta, a)), limits.rotationMin.x, limits.rotationMax.x), a) *
          Quaternion::AngleAxis(clamp(Wrap180(GetAngleIn(delta, b)), limits.rotationMin.y, limits.rotationMax.y), b);
      break;
    }
  }
  return originalLocalRotation_ * clamped;
}

void FollowTwist::OnCreate() {
  if (twistSource) {
    // By default the reference runs from the source's parent to the source; values set beforehand
    // are kept.
    if (!referenceBone && twistSource->Parent()) referenceBone = *twistSource->Parent();
    if (!referenceDirection) referenceDirection = twistSource;
  }
  speed_ = ChooseSpeed(*this, speedOverrideConfig);
}

void FollowTwist::DoUpdate() {
  if (!twistSource || !IsActiveAndEnabled() || !referenceBone || !referenceDirection) return;
  const Vector3 d = referenceDirection->Position() - referenceBone->Position();
  // v is at right angles to the source's right axis and to d, and theta is the angle from this
  // object's forward to v, signed about d. If right runs along d, or d is zero, v vanishes and
  // theta is 0 instead of the result of a division by zero.
  const Vector3 v = Cross(twistSource->Right(), d);
  const Vector3 f = Object().Forward();
  const float lengths = std::sqrt(Dot(f, f) * Dot(v, v));
  float theta = lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(f, v) / lengths, -1, 1)) * 57.29578f;
  if (Dot(d, Cross(f, v)) < 0) theta = -theta;
  Quaternion target =
      Object().LocalRotation() * Quaternion::AngleAxis(theta * weight, util::AxisExtensions::Convert(nextBoneAxis));
  if (speed_) target = LimitRotation(lastRotation_, target, *speed_, Time::Delta());
  Object().SetLocalRotation(target);
  lastRotation_ = target;
}

}  // namespace orvessa::avatar
