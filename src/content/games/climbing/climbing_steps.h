#pragma once

#include <optional>
#include <vector>

#include "requirements/requirement.h"

namespace orvessa::world {
class MovingElementsSpawner;
}

/// Steps of a climbing level's script that no other game needs.
namespace orvessa::content {

/// Has the spawners put out all their rows, one a frame, and then stop spawning, so that their items move for good.
/// It belongs after the totals are published and before play: the gatherer takes note of the bombs only once.
class SpawnAllRows : public missions::ObjectiveRequirement {
 public:
  std::vector<Ref<world::MovingElementsSpawner>> spawners;

  void OnStart() override;
  bool IsMet() override;
  void OnEnd() override;
};

/// Met once the player is off the wall with full stamina.
class CatchBreath : public missions::ObjectiveRequirement {
 public:
  requirements::PlayerRef player;

  bool IsMet() override;
};

/// Keeps a player who ran out of stamina off the wall until it is back. Otherwise each first drop of it would be spent
/// on a grip that fails at once.
class RestWhenExhausted : public missions::MissionModifier {
 public:
  requirements::PlayerRef player;

  void OnUpdate() override;

 private:
  std::optional<float> timeResting_;
};

}  // namespace orvessa::content
