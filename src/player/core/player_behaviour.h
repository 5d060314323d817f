#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/core/generic_meter_controller.h"
#include "player/core/player_controller.h"

namespace orvessa::player {

enum class AttributeType { Health, Oxygen, Stamina, Energy };

struct AttributeInfo {
  AttributeType type;
  GenericMeterController* meter;  ///< The player's own; null if it has none.
};

/// One way of moving the player. It may also implement capabilities, which the player forwards to it while it is
/// current. It gets no notice when another takes over.
class PlayerBehaviour {
 public:
  virtual ~PlayerBehaviour() = default;

  /// Each time it becomes current.
  virtual void Setup(IPlayerController& controller, const std::vector<AttributeInfo>& attributes) = 0;
  /// The avatar's model has changed.
  virtual void OnVisualsUpdate(IPlayerController& controller) = 0;
  /// Each frame in which the level is not paused; the second instead while the player has `DisableForTime`.
  virtual void Update() = 0;
  virtual void UpdateWhenDisabled() = 0;
  /// Each frame, paused or not, after the avatar has been animated.
  virtual void LateUpdate() = 0;
  /// Glyphs for the actions in reach.
  virtual std::optional<std::string> GetHint() const = 0;
};

}  // namespace orvessa::player
