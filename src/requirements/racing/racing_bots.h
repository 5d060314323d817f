#pragma once

#include <optional>
#include <vector>

#include "platform/scene/templates.h"
#include "player/core/player_controller.h"
#include "player/vehicles/driveable_behaviour.h"
#include "player/vehicles/hover_steering.h"

namespace orvessa::requirements {

using player::BotParameters;

/// A computer-driven racer: it sits on its bike and, whenever the level runs, pushes it forward and steers it away
/// from walls that its casts find. It knows nothing of the track beyond them. Idle for 2 s after it is made, and while
/// it carries `DisableForTime`.
class RacingBot : public Component, public player::IPlayerController, public player::CanDrive {
 public:
  player::PlayerTags tags;
  BotParameters parameters;
  Ref<player::DriveableBehaviour> racer;  ///< Its bike; the template sets it.
  Ref<Animator> animator;
  std::vector<Vector3> raycastOptions = player::DefaultRaycastOptions();

  SceneObject& GetTransform() const override { return Object(); }
  Ref<Animator> GetAnimator() const override { return animator; }
  player::PlayerTags& GetTagsObject() override { return tags; }
  bool MountDrivable(player::DriveableBehaviour&) override { return true; }
  bool DismountDrivable(player::DriveableBehaviour&) override { return false; }
  Ref<player::IPlayerController> GetPlayer() override { return Ref<player::IPlayerController>(*this); }

 private:
  void OnCreate() override;
  void OnFrame() override;
};

/// The roster of bots by difficulty.
struct RacingBotsConfigurationAsset {
  enum class BotType { Easy = 1, Medium = 2, Hard = 3, SemiMedium = 4 };
  struct BotConfiguration {
    Template bot;  ///< A bike ridden by a RacingBot.
    BotParameters botParameters;
  };
  struct BotsGroupConfiguration {
    BotType type = BotType::Easy;
    std::vector<BotConfiguration> bots;
  };

  std::vector<BotsGroupConfiguration> botGroups;

  /// One of the first non-empty group of that type, at random; none when no group has one.
  std::optional<BotConfiguration> GetBotConfiguration(BotType type) const;
};

using BotType = RacingBotsConfigurationAsset::BotType;

}  // namespace orvessa::requirements
