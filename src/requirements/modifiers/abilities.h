#pragma once

#include <vector>

#include "player/ground/player_climb_controller.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Players move ahead only while they fly. Nothing is restored at the mission's end.
class AllowMovementOnlyOnGlide : public MissionModifier {
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  std::vector<PlayerRef> players_;
};

/// A flap lifts players off the ground, and every fall is a glide.
class CanTakeOffFromGround : public MissionModifier {
 public:
  void OnStart() override { Allow(true); }
  void OnEnd() override { Allow(false); }

 private:
  static void Allow(bool allowed);
};

class DisableClimb : public MissionModifier {
 public:
  PlayerRef player;

  void OnStart() override;
  void OnEnd() override;
};

class SetAutoLandWhenPossible : public MissionModifier {
 public:
  bool allowAutoLand = false;

  void OnStart() override;
};

class SetClimbingModeModifier : public MissionModifier {
 public:
  static constexpr Category kCategory = Category::Climbing;

  using ClimbMode = player::PlayerClimbController::ClimbMode;

  ClimbMode mode = ClimbMode::UpOnly;

  void OnStart() override;
};

}  // namespace orvessa::requirements
