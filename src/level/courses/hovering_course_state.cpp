#include "level/courses/hovering_course_state.h"

#include "level/session/level_tags.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace orvessa::level {

void HoveringCourseStateManager::OnFrame() {
  if (!LevelTags::LevelIsRunning()) return;
  if (LookForPlatform() == onPlatform_) {
    stateChangeTime_ = 0;
  } else if ((stateChangeTime_ += Time::Delta()) > minTimeToChange) {
    stateChangeTime_ = 0;
    onPlatform_ = !onPlatform_;
    if (!onPlatform_ && !TryRespawn()) lastPlatform_ = nullptr;
  }
  inCorrectDirection_ = !lastPlatform_ || lastPlatform_->IsValidDirection(Object().Forward());
}

bool HoveringCourseStateManager::LookForPlatform() {
  const auto hit = Physics::Raycast(Object().Position(), Vector3::Down(), maxDistance,
                                    {LayerMaskUtil::LayerMaskExcludingPlayer(), Triggers::Ignore});
  if (!hit || hit->collider->Object().Layer() != LayerMaskUtil::PlatformLayer()) return false;
  if (const auto piece = hit->collider->Object().Find<world::HoveringPlatformComponent>())
    lastPlatform_ = piece->platform;
  return true;
}

bool HoveringCourseStateManager::TryRespawn() {
  constexpr float kRise = 0.1f;
  constexpr int kMaxRises = 1000;
  const auto carrier = Object().Find<player::CanCarryItems>();
  if (!lastPlatform_ || !lastPlatform_->shouldRespawnOnFall || !carrier || carrier->IsCarryingItem()) return false;

  const SceneObject& platform = lastPlatform_->Object();
  Object().SetPosition(platform.TransformPoint(lastPlatform_->respawnPoint));
  for (int i = 0; i < kMaxRises && !traceHandler.TestOverlap(Object(), {GameplayLayers::PlayerCharacter}).empty();
       ++i) {
    Object().Translate({0, kRise, 0}, Space::World);
  }
  Object().SetRotation(Quaternion::LookRotation(platform.TransformDirection(lastPlatform_->respawnDirection).WithY(0)));
  return true;
}

void HoveringCourseMusicManager::OnCreate() { musicPlayer_ = Scene::Find<world::BackgroundMusicPlayer>(); }

void HoveringCourseMusicManager::OnFrame() {
  if (!LevelTags::LevelIsRunning() || !player) return;
  if (!stateManager_) {
    stateManager_ = player->Object().GetOrAdd<HoveringCourseStateManager>();
  } else if (stateManager_->OnPlatform() != onPlatform_) {
    onPlatform_ = !onPlatform_;
    if (musicPlayer_) musicPlayer_->PlayLoop(onPlatform_ ? onPlatformMusicIndex : offPlatformMusicIndex);
  }
}

}  // namespace orvessa::level
