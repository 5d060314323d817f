#pragma once

#include <string>

#include "requirements/requirement.h"

namespace orvessa::input {
class InteractableObject;
}
namespace orvessa::world {
class MovingElementsSpawner;
}

namespace orvessa::requirements {

/// Met once the player has done something. Holding the key N passes it.
class WaitForPlayerAction : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  enum class MovementType {
    Gliding,
    HasLanded,
    CorrectLandingSpot,
    NotVisible,
    PlayerCollectedCurrentTargetEvent,
    PlayerStartShakingEvent,
    IsOnGround
  };

  PlayerRef characterController;
  MovementType movementType = MovementType::Gliding;
  float timeToSuccess = 0;  ///< How long `Gliding`, `NotVisible` or `IsOnGround` must last without a break.

  void OnStart() override { timeLeft_ = timeToSuccess; }
  bool IsMet() override;

 private:
  bool ActionIsDone();
  bool HasLasted(bool holds);

  float timeLeft_ = 0;
  bool met_ = false;
};

class WaitForPlayerHasTag : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  enum class Tag { AirFlow, InGeyser, IsInShakeMode, ReachedFinishLineTag };

  PlayerRef characterController;
  Tag tag = Tag::AirFlow;
  bool hasTag = true;

  bool IsMet() override;
};

class PlayerIsClimbingRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Climbing;

  PlayerRef player;

  bool IsMet() override;
};

/// Starts the spawner when the player begins to climb, and is met from then on.
class ActivateSpawnerIfClimbingRequirement : public PlayerIsClimbingRequirement {
 public:
  Ref<world::MovingElementsSpawner> spawner;

  void OnStart() override;
  bool IsMet() override;

 private:
  bool isMet_ = false;
};

class PlayerIsGliding : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Gliding;

  PlayerRef player;

  bool IsMet() override;
};

/// Met while the player is not in the air at all.
class PlayerNotGliding : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Gliding;

  PlayerRef player;

  bool IsMet() override;
};

/// Readies an object, and waits for the player to work it.
class InteractWithItemRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Interaction;

  Ref<input::InteractableObject> interactableObject;

  void OnStart() override;
  bool IsMet() override;
};

/// Shows the card of a motion, without stopping the game, until that motion ends.
class GuidelineForAction : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Feedback;

  std::string motionInput;  ///< Only "Interact" and "Climb" have a card.

  void OnStart() override;
  bool IsMet() override;
  void OnEnd() override;
};

}  // namespace orvessa::requirements
