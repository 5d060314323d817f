#pragma once

#include "platform/animation/rig.h"
#include "player/core/player_behaviour.h"

namespace orvessa::games {

/// The player's way of being in a drawing level: seated in the cannon, pointing an arm at the board while drawing.
class PlayerGraphMotorBehaviour final : public player::PlayerBehaviour {
 public:
  static constexpr char kIsInCannon[] = "IsInCannon";

  Ref<Rig> pointerRig;  ///< Optional: the arm that points at the board.
  bool pointerRigOn = false;

  void SetPointerRigOn(bool value) { pointerRigOn = value; }

  void Setup(player::IPlayerController& controller, const std::vector<player::AttributeInfo>& attributes) override;
  void OnVisualsUpdate(player::IPlayerController& controller) override {}
  /// Blends the arm in or out over a second.
  void Update() override;
  void UpdateWhenDisabled() override {}
  void LateUpdate() override {}
  std::optional<std::string> GetHint() const override { return std::string(); }
};

}  // namespace orvessa::games
