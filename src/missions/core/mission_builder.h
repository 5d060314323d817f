#pragma once

#include <concepts>
#include <string>

#include "missions/core/mission.h"

namespace orvessa::missions {

/// Writes a mission from top to bottom. Each call returns the new component, to be set up:
///
///     MissionBuilder script(levelRoot, "Tutorial");
///     script.Throughout<DisableClimb>();
///     script.Then<DelayRequirement>().delay = 2;
///     script.Then<PlayerIsGliding>();
///     script.With<PlayAudioInstruction>().audioClips = {"gliding/spread_your_arms"};
///
/// Use it in a template, while the parent is still inactive: some requirements read their settings on creation.
class MissionBuilder {
 public:
  /// The mission gets a child object of `parent` to itself, since flow controllers show and hide that object.
  MissionBuilder(SceneObject& parent, std::string name) : mission_(&parent.AddChild(std::move(name)).Add<Mission>()) {}

  Mission& GetMission() const { return *mission_; }
  SceneObject& Object() const { return mission_->Object(); }

  /// Begins the next objective, still empty.
  MissionObjective& Objective(std::string name = {});

  /// Begins the next objective with a `T`.
  template <std::derived_from<ObjectiveRequirement> T>
  T& Then() {
    Objective(TypeName(typeid(T)));
    return With<T>();
  }
  /// Adds a `T` to the latest objective, which then waits for it too.
  template <std::derived_from<ObjectiveRequirement> T>
  T& With() {
    MissionObjective& objective = LatestObjective();
    T& requirement = Object().Add<T>();
    objective.requirements.emplace_back(requirement);
    return requirement;
  }
  /// Lets the latest objective pass as soon as so many of its requirements are met.
  void NeedsOnly(int count) { LatestObjective().minToComplete = count; }

  /// Adds a modifier, or a requirement as one, for the whole mission.
  template <class T>
  T& Throughout() {
    T& rule = Object().Add<T>();
    if constexpr (std::derived_from<T, MissionModifier>) {
      mission_->modifiers.emplace_back(rule);
    } else {
      mission_->requirementBasedModifiers.emplace_back(rule);
    }
    return rule;
  }

 private:
  MissionObjective& LatestObjective();

  Mission* mission_;
};

}  // namespace orvessa::missions
