#pragma once

#include <string>
#include <vector>

#include "missions/core/objective_requirement.h"
#include "missions/core/predicate_event.h"

namespace orvessa::missions {

/// Met while the player is at any of the places.
class ReachAnyLocationRequirement : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Transform;

  struct Target {
    float radius = 0;  ///< Metres; the edge itself is outside.
    Ref<SceneObject> transform;
  };

  Ref<SceneObject> playerPawn;
  std::vector<Target> targets;

  bool IsMet() override;
};

/// Skips its objective when a switch among the game's parameters is on.
class SkipObjectiveOnBoolConfiguration : public ObjectiveRequirement, public ObjectivePredicate {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  std::string configurationKey;
  bool skipWhenFalse = false;  ///< When it is off, instead.

  bool EvaluateObjective() override;
};

/// Skips its objective when all of the conditions hold, as they do when there are none.
class SkipObjectiveOnPredicate : public ObjectiveRequirement, public ObjectivePredicate {
 public:
  static constexpr Category kCategory = Category::LevelFlow;

  PredicateEvent predicate;
  bool skipWhenFalse = false;  ///< When any fails, instead.

  bool EvaluateObjective() override { return predicate.Evaluate().All() == skipWhenFalse; }
};

}  // namespace orvessa::missions
