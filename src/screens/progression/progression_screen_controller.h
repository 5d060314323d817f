#pragma once

#include "app/navigation/level_ports.h"
#include "screens/progression/user_progression_ui_controller.h"

namespace orvessa::screens {

/// Brings the progression card up over the screens after a level, to play the new stars in.
class ProgressionScreenController final : public Component, public app::LevelStartObserver {
 public:
  Template userProgressionRankUpPrefab;  ///< A RankUpAnimationController.
  Ref<UserProgressionUIController> userProgressionUIController;
  Ref<SceneObject> containerPanel;  ///< Holds the rank-up picture.
  Ref<Image> backgroundImg;
  Ref<Button> btn;              ///< Dismisses the panel.
  float animationSpeed = 0.4f;  ///< Seconds for a slide.
  /// The card's anchored positions.
  Vector2 hiddenPosition, appearancePosition;

  /// Active or not; empty outside the main scene.
  static Ref<ProgressionScreenController> GetInstance();

  /// Keeps the state before the level on the card.
  void OnLevelStarted();
  /// The same, when the user's progression is shown at all.
  void OnLevelStarting() override;
  /// Only over a game's page, and only when there are new stars.
  void ShowUserProgressionAfterLevelFinished();
  void Show();
  void Hide();
  void Disable(bool disable);
  void ShowRankUpPanel(int rankNum);

 private:
  void OnCreate() override;
  void PutAway();
};

}  // namespace orvessa::screens
