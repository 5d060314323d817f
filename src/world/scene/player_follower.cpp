/*
 * Moves a follower through interchangeable states, one held at a time. The idle states play a
 * feedback when they start, and the follow state steers to a point set relative to its target.
 */
#include "world/scene/player_follower.h"

#include <algorithm>

namespace orvessa::world {

void PlayerFollowerStateMachine::ChangeState(PlayerFollowerBehaviour& behaviour,
                                             std::shared_ptr<PlayerFollowerState> newState) {
  if (state) state->End();
  if (newState) newState->Start(behaviour);
  // Replaced last, so the old state is still held while the new one starts.
  state = std::move(newState);
}

void PlayerFollowerBehaviour::OnCreate() { ChangeState(std::make_shared<PlayerFollowerIdleState>()); }

void PlayerFollowerIdleState::Start(PlayerFollowerBehaviour& follower) {
  behaviour = follower;
  if (follower.switchToForm1Feedback) follower.switchToForm1Feedback->PlayFeedbacks();
}

void PlayerFollowerIdleForm2State::Start(PlayerFollowerBehaviour& follower) {
  behaviour = follower;
  if (follower.switchToForm2Feedback) follower.switchToForm2Feedback->PlayFeedbacks();
}

void PlayerFollowerFollowState::Update(float deltaTime) {
  elapsedTime += deltaTime;
  // Eases the follower in: with a followPowerTime of 2 s it has half its speed after 1 s.
  followPower = followPowerTime <= 0 ? 1 : std::clamp(elapsedTime / followPowerTime, 0.0f, 1.0f);
  if (!target || !behaviour) return;
  SceneObject& follower = behaviour->Object();
  const Vector3 wanted = target->TransformPoint(offset);
  const Vector3 look = target->TransformPoint(lookOffset);
  const Vector3 way = wanted - follower.Position();
  const float distance = way.Length();
  // A way of almost no length gives no direction, which avoids dividing by zero.
  const Vector3 direction = distance > 0.00001f ? way / distance : Vector3{};
  const float step = speed * deltaTime * followPower;
  Vector3 move = distance < step ? way : direction * step;
  // Overrides the speed when the step would leave the follower too far behind: at 10 m with a
  // maxDistance of 4 it moves 6 m at once.
  if ((way - move).Length() > maxDistance) move = direction * (distance - maxDistance);
  follower.SetPosition(follower.Position() + move);

  Vector3 toLook = look - follower.Position();
  if (ignoreY) toLook.y = 0;
  follower.SetRotation(toLook.Length() > 0.00001f ? Quaternion::LookRotation(toLook) : Quaternion{});
}

}  // namespace orvessa::world
