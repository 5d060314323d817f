#pragma once

#include "requirements/requirement.h"

namespace orvessa {
class VirtualCamera;
}
namespace orvessa::level {
class InteractionLabel;
}
namespace orvessa::world {
class PlayerInScreenDetector;
}

namespace orvessa::requirements {

/// Freezes the avatar for good, and waits until the player has stood well in view. New levels use the
/// player-in-view card.
class SetupPlayerRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  float timeInGoodRange = 2;
  PlayerRef player;
  Ref<world::PlayerInScreenDetector> playerInScreenDetector;
  Ref<VirtualCamera> virtualCamera;  ///< Live meanwhile.

  void OnStart() override;
  bool IsMet() override;
  void OnEnd() override;
};

/// Asks for a wave, and is met a second after one that lasted long enough. New levels use a motion instruction.
class WaveHandRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Deprecated;

  enum class Side { Left, Right };

  Side side = Side::Left;
  float wavingDuration = 2;
  PlayerRef playerCharacterController;
  Ref<VirtualCamera> virtualCamera;  ///< Live meanwhile.
  Ref<level::InteractionLabel> messageBox;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override { return isMet_; }
  void OnEnd() override;

 private:
  Routine TimeWave();
  void ShowMessage(std::string_view text) const;

  RoutineHandle timer_;
  bool lastFrameWaving_ = false, waveAccepted_ = false, isMet_ = false;
};

}  // namespace orvessa::requirements
