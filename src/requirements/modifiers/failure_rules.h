#pragma once

#include <string>

#include "requirements/requirement.h"

namespace orvessa::requirements {

/// A rule by which a level is lost: it shows the game-over screen, and five seconds later leaves or restarts.
class FailureRule : public MissionModifier {
 public:
  static constexpr float kGameOverScreenTime = 5;

  PlayerRef controller;

  void OnUpdate() final;
  bool HasFailed() const { return phase_ != Phase::Watching; }

 protected:
  /// Called every frame until it has called ShowGameOver.
  virtual void Watch() = 0;
  virtual bool RestartsLevel() const { return true; }
  void ShowGameOver(const std::string& reasonKey);

 private:
  enum class Phase { Watching, GameOver, Done };

  Phase phase_ = Phase::Watching;
  float elapsedTime_ = 0;
};

class FailLevelOnOxygenEnd : public FailureRule {
 public:
  float grace = 5;        ///< How long the meter must stay empty.
  bool exitLevel = true;  ///< Otherwise the level starts over.
  std::string messageKey = "mg_hover_out_of_oxygen";

 private:
  void Watch() override;
  bool RestartsLevel() const override { return !exitLevel; }

  float timeWithoutOxygen_ = 0;
};

/// Fails the level when a hazard, or FailOnPlayerHealth, has tagged the player.
class FailLevelOnRestartLevelTag : public FailureRule {
 public:
  std::string failKey = "glide_game_over_lava";  ///< Whatever the tag's reason.

 private:
  void Watch() override;
};

/// Tags the player for FailLevelOnRestartLevelTag when its health is gone, whichever objective runs.
class FailOnPlayerHealth : public ObjectiveRequirement, public RequirementBasedModifier {
 public:
  static constexpr Category kCategory = Category::Failures;

  PlayerRef controller;

 private:
  void OnFrame() override;

  bool didFail_ = false;
};

}  // namespace orvessa::requirements
