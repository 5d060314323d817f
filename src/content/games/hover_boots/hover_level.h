#pragma once

#include <functional>

#include "content/games/hover_boots/lagoon.h"
#include "content/level/level_builder.h"
#include "games/gatherers/hover_boots/metrics_gatherer_boots_hover.h"

namespace orvessa::content {

using HoverGameType = games::MetricsGathererBootsHover::GameType;

/// The keys of the game's music: off the walkways, on them, and after the win.
inline constexpr char kLagoonMusic[] = "lagoon", kWalkwayMusic[] = "lagoon_walkway", kLagoonFinale[] = "lagoon_finale";

struct HoverOptions {
  HoverGameType type = HoverGameType::OxygenTank;
  LagoonTime time = LagoonTime::Twilight;
  Vector3 startPosition;
  float startHeading = 0;
  bool usesOxygen = true;
};

/// What all levels of the hover boots have: the lagoon, the measurement, the correction card, music and oxygen.
class HoverLevel : public LevelBuilder {
 public:
  HoverLevel(SceneObject& root, const HoverOptions& options);

  Lagoon lagoon;

  /// States the goal, then has the player take the first step once before play.
  void Brief(const LevelGoal& goal);
  /// Speaks before play. The hero waits meanwhile, even if a foot is still in front.
  void Announce(std::string voiceOver);
  /// Points the way to the object whenever the condition holds. The condition should capture Refs, not references.
  void MarkWhile(SceneObject& object, Color color, float height, std::function<bool()> condition);
};

/// A card that stays until the player has stood with the chosen leg in front.
void TeachFirstStep(Script& script);

}  // namespace orvessa::content
