/*
 * Ranks the enabled virtual cameras to pick a leader, and moves a camera's object after its
 * targets. Track eases the frame_ and anchor_ kept from the last frame towards the followed
 * object, places the camera from them, and only then aims it, since the aim depends on the new
 * position. Snap, or a frame without Track, makes the next call jump instead of ease.
 */
#include "platform/render/cameras/virtual_camera.h"

#include "platform/physics/physics.h"
#include "platform/scene/enabled_list.h"

namespace orvessa {
namespace {

struct RankCounter {
  std::int64_t last = 0;
};

/// The share of a gap that closes in `seconds` when 99 % of it closes in `damping` seconds.
float CatchUp(float damping, float seconds) { return damping > 0 ? 1 - std::pow(0.01f, seconds / damping) : 1; }

Quaternion FrameOf(const SceneObject& target, FollowBinding binding) {
  switch (binding) {
    case FollowBinding::World:
      return {};
    case FollowBinding::TargetHeading:
      return Quaternion::LookRotation(target.Forward().WithY(0));
    case FollowBinding::TargetRotation:
      return target.Rotation();
  }
  return {};
}

}  // namespace

void VirtualCamera::OnEnable() {
  EnabledList<VirtualCamera>().push_back(this);
  // Ranks only grow, so the last one enabled wins a tie. rankedPriority_ is set too, so that
  // Leader does not take the starting priority for a raise.
  rank_ = ++ProcessState<RankCounter>().last;
  rankedPriority_ = priority;
  Snap();
}

void VirtualCamera::OnDisable() { std::erase(EnabledList<VirtualCamera>(), this); }

Ref<VirtualCamera> VirtualCamera::Leader() {
  VirtualCamera* leader = nullptr;
  for (VirtualCamera* camera : EnabledList<VirtualCamera>()) {
    // A raise is noticed only here, by comparison with the last call; lowering the priority keeps
    // the old rank.
    if (camera->priority > camera->rankedPriority_) camera->rank_ = ++ProcessState<RankCounter>().last;
    camera->rankedPriority_ = camera->priority;
    if (!leader || std::pair(camera->priority, camera->rank_) > std::pair(leader->priority, leader->rank_)) {
      leader = camera;
    }
  }
  return leader;
}

Vector3 VirtualCamera::KeptClear(Vector3 target, Vector3 view) const {
  if (obstacleLayers == LayerMask{}) return view;
  const Vector3 pivot = target + Vector3::Up() * obstacleHeight;
  const Vector3 line = view - pivot;
  const float length = line.Length();
  if (length <= 1e-4f) return view;
  const auto hit =
      Physics::SphereCast(pivot, obstacleRadius, line / length, length, {obstacleLayers, Triggers::Ignore});
  return hit ? pivot + line / length * hit->distance : view;
}

void VirtualCamera::Track(float seconds) {
  // The brain may ask twice in a frame, as for a camera both live and being left.
  if (trackedFrame_ == Time::FrameCount()) return;
  // A camera that nobody was watching has not kept up with its target.
  const bool snap = !settled_ || trackedFrame_ + 1 != Time::FrameCount();
  const auto share = [&](float lag) { return snap ? 1 : CatchUp(lag, seconds); };
  trackedFrame_ = Time::FrameCount();
  // Without a target it stays unsettled, so one assigned later is jumped to.
  settled_ = follow || lookAt;

  if (follow) {
    frame_ = Slerp(frame_, FrameOf(*follow, binding), share(turnDamping));
    const Vector3 gap = frame_.Inverse() * (follow->Position() - anchor_);
    // A gap of 2 m along an axis whose share is 0.25 leaves 1.5 m; a snap leaves none.
    const Vector3 left{1 - share(damping.x), 1 - share(damping.y), 1 - share(damping.z)};
    anchor_ = follow->Position() - frame_ * Scale(gap, left);
    Object().SetPosition(KeptClear(follow->Position(), anchor_ + frame_ * followOffset));
    if (!lookAt && binding == FollowBinding::TargetRotation) Object().SetRotation(frame_);
  }
  if (lookAt) {
    // Round the followed object the offset swings with the camera, so that a sudden turn does not jerk the view.
    const Quaternion axes = lookAt == follow ? frame_ : lookAt->Rotation();
    const Vector3 toTarget = lookAt->Position() + axes * lookOffset - Object().Position();
    if (toTarget == Vector3{}) return;
    const Vector3 up = follow && binding == FollowBinding::TargetRotation ? frame_ * Vector3::Up() : Vector3::Up();
    Object().SetRotation(Slerp(Object().Rotation(), Quaternion::LookRotation(toTarget, up), share(aimDamping)));
  }
}

}  // namespace orvessa
