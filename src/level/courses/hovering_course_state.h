#pragma once

#include "player/core/player_character_controller.h"
#include "world/builders/hover_course/hovering_platform.h"
#include "world/objects/placement/capsule_trace_handler.h"
#include "world/scene/background_music_player.h"

namespace orvessa::level {

/// On the player: judges, with a delay, whether it is on a course's platform, and puts it back after a fall.
class HoveringCourseStateManager : public Component {
 public:
  world::CapsuleTraceHandler traceHandler;  ///< The player's capsule.
  float minTimeToChange = 1;                ///< Seconds that the other state must hold.
  float maxDistance = 30;                   ///< How far below a platform still counts.

  bool OnPlatform() const { return onPlatform_; }
  /// Whether the player faces a way that the last platform allows.
  bool InCorrectDirection() const { return inCorrectDirection_; }

 private:
  void OnFrame() override;
  bool LookForPlatform();
  bool TryRespawn();

  Ref<world::HoveringPlatform> lastPlatform_;
  float stateChangeTime_ = 0;
  bool onPlatform_ = false, inCorrectDirection_ = true;
};

/// Plays one music loop on the course and another off it.
class HoveringCourseMusicManager : public Component {
 public:
  Ref<player::PlayerCharacterController> player;
  int onPlatformMusicIndex = 1, offPlatformMusicIndex = 0;

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<HoveringCourseStateManager> stateManager_;
  Ref<world::BackgroundMusicPlayer> musicPlayer_;
  bool onPlatform_ = false;
};

}  // namespace orvessa::level
