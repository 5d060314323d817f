#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "missions/core/objective_requirement.h"

namespace orvessa::missions {

/// One step of a mission, passed when enough of its requirements are met. Only its mission calls it.
class MissionObjective : public Component {
 public:
  int minToComplete = -1;  ///< Below 1: all of them.
  bool disabled = false;   ///< Skipped. A predicate among the requirements may set it.
  std::string objectiveName;
  std::vector<Ref<ObjectiveRequirement>> requirements;

  void OnInitialize(Ref<Mission> mission);
  /// In these three, one requirement's error is reported and the others still run.
  void OnStart() { CallEach(&ObjectiveRequirement::OnStart, "start"); }
  void OnUpdate() { CallEach(&ObjectiveRequirement::OnUpdate, "update"); }
  void OnEnd() { CallEach(&ObjectiveRequirement::OnEnd, "end"); }
  /// Asks every requirement, even once the outcome is certain: some do their work in IsMet.
  virtual bool IsCompleted();

 private:
  void CallEach(void (ObjectiveRequirement::*operation)(), std::string_view step);
};

}  // namespace orvessa::missions
