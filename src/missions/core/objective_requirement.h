#pragma once

#include "missions/core/requirement_category.h"
#include "platform/scene/component.h"

namespace orvessa::missions {

class Mission;
class MissionObjective;

/// One thing that an objective does or waits for. It gets OnStart in one frame; from the next on, OnUpdate and then
/// IsMet once a frame; and OnEnd in the frame in which its objective completes. Listed among a mission's
/// `requirementBasedModifiers` instead, it runs from the mission's start to its end and is never asked IsMet.
class ObjectiveRequirement : public Component {
 public:
  using Category = RequirementCategoryNames;
  static constexpr Category kCategory = Category::None;

  /// Set when the mission starts; they stay empty in a requirement-based modifier.
  Ref<Mission> mission;
  Ref<MissionObjective> objective;

  void OnInitialize(Ref<Mission> owningMission, Ref<MissionObjective> owningObjective) {
    mission = owningMission;
    objective = owningObjective;
  }

  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual bool IsMet() { return true; }
  virtual void OnEnd() {}
};

/// A requirement that decides, when the mission starts, whether its objective is played.
class ObjectivePredicate {
 public:
  virtual bool EvaluateObjective() = 0;

 protected:
  ~ObjectivePredicate() = default;
};

/// Marks a requirement that is meant to run for a whole mission.
class RequirementBasedModifier {
 public:
  /// Called just before OnStart when it does.
  virtual void IsUsedAsModifier() {}

 protected:
  ~RequirementBasedModifier() = default;
};

}  // namespace orvessa::missions
