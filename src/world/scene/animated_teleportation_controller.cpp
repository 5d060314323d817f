/*
 * Runs teleports side by side, each a small state machine stepped once a frame. A task hangs its
 * target under a container made at the target's own place, then scales and moves the container,
 * and at the end gives the target back to its old parent. Finished tasks are erased after all have
 * been updated, and the component sleeps until AddTask enables it again.
 */
#include "world/scene/animated_teleportation_controller.h"

#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "world/objects/effects.h"

namespace orvessa::world {

void AnimatedTeleportationController::AddTask(Ref<SceneObject> target, Vector3 position, Quaternion rotation,
                                              float animationTime) {
  tasks_.push_back({.target = target,
                    .position = position,
                    .rotation = rotation,
                    .animationTime = animationTime,
                    .effect = effectPrefab});
  SetEnabled(true);
}

void AnimatedTeleportationController::OnFrame() {
  for (TeleportTask& task : tasks_) task.Update(Time::Delta());
  std::erase_if(tasks_, [](const TeleportTask& task) { return task.IsFinished(); });
  if (tasks_.empty()) SetEnabled(false);
}

void AnimatedTeleportationController::TeleportTask::Update(float deltaTime) {
  elapsedTime += deltaTime;
  // A duration of zero or less counts as complete at once, which also avoids the division; 0.5 s
  // into 2 s gives 0.25.
  const float progress = animationTime > 0 ? Clamp01(elapsedTime / animationTime) : 1;
  switch (state) {
    case State::Start:
      if (!target) break;
      oldParent = target->Parent();
      teleportContainer = Scene::Create("Teleport Container: " + target->name)
                              .SetPosition(target->Position())
                              .SetRotation(target->Rotation());
      target->SetParent(teleportContainer.Get());
      Enter(State::AnimateIn);
      break;
    case State::AnimateIn:
      teleportContainer->SetLocalScale(1 - progress);
      // Skips Enter, so the jump waits for the next update, when the scale is already zero.
      if (progress == 1) state = State::Teleport;
      break;
    case State::Teleport:
      teleportContainer->SetPosition(position).SetRotation(rotation);
      Enter(State::AnimateOut);
      break;
    case State::AnimateOut:
      teleportContainer->SetLocalScale(progress);
      if (progress < 1) break;
      state = State::Finished;
      if (target) target->SetParent(oldParent.Get());
      break;
    case State::None:
    case State::Finished:
      break;
  }
}

void AnimatedTeleportationController::TeleportTask::Enter(State next) {
  // Without this reset, growing would begin with the time already used for shrinking.
  elapsedTime = 0;
  state = next;
  SpawnEffect(effect, teleportContainer->Position());
}

}  // namespace orvessa::world
