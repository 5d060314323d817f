#pragma once

#include <vector>

#include "app/ui/sprite_toggle.h"
#include "level/results/score_panel/game_score_stars_animator_controller.h"

namespace orvessa::screens {

/// A level's best stars out of those that it can award.
class LevelsStarsUIController final : public Component {
 public:
  std::vector<Ref<app::SpriteToggle>> stars;

  /// Shows the first `count` stars and lights the first `active`.
  void SetStars(int count, int active);
  SceneObject& GetStarsTransform() const { return stars.at(0)->Object(); }
};

/// The same with one arrangement for each number of stars. It is hidden until it has stars to show.
class StarsUIController final : public Component {
 public:
  Ref<level::GameScoreStarsAnimatorController> star1, star2, star3, star4, star5;

  /// Any maximum but 2 to 5 takes the single star.
  void SetStartCount(int maxStarCount, int achievedStars);

 private:
  void OnCreate() override { Object().SetActive(hasStars_); }

  bool hasStars_ = false;
};

}  // namespace orvessa::screens
