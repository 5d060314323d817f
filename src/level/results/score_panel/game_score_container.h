#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/results/score_panel/game_score_stars_animator_controller.h"
#include "level/status/level_status_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::level {

/// The panel that closes a won play. It records the result, shows points and stars, asks how the exercise felt, and
/// leaves the level by one of its buttons.
class GameScoreContainer : public Component {
 public:
  struct UserFeelingFeedback {
    Sprite feedbackBgImg, feedbackCheckImg;
  };

  Ref<RectTransform> panel;
  Ref<Text> titleTMP, scoreTMP, scoreLabelTMP;
  Ref<SceneObject> backgroundImage;                                         ///< Slides in from the side.
  Ref<Image> bgImg;                                                         ///< Darkens the level.
  Ref<GameScoreStarsAnimatorController> star1, star2, star3, star4, star5;  ///< By the level's most stars.
  Ref<SceneObject> extraEffortContainer, extraEffortTMP, extraEffortStars;
  Ref<SceneObject> userFeedbackTransform;  ///< Holds the toggle group; its first child is the pattern of a feeling.
  Ref<SceneObject> userFeedbackTMP;
  std::vector<UserFeelingFeedback> userFeedBackOptions;
  Ref<Button> nextBtn, replayBtn, closeBtn, moreResultBtn;
  Ref<Image> nextBtnImage, closeBtnImage;  ///< After the last level, the close button wears the former's sprite.

  /// The localization key of the praise for a performance of 0..1.
  static std::string TitleKeyFor(float performanceScore);

  /// Call it before the panel's first frame. `actionKey` names what the player did, for the title.
  void SetScore(int maxStarCount, int levelScoreToStars, int score, int extraEffort, std::string_view actionKey,
                float performanceScore);
  /// Leaves the points out, for a level that awards none: "0 points" beside its stars would say it went badly.
  void HidePoints();

 private:
  void OnCreate() override;
  void OnFirstFrame() override;

  void MakeFeelingToggles();
  Ref<GameScoreStarsAnimatorController> ChooseStarRow();
  void MoveToStart();
  void Animate(GameScoreStarsAnimatorController& stars);
  void AppendButtons(const Sequence& sequence);
  void ShowMoreResults();
  void Close(std::string_view analyticsKey, NextLevelAction action);
  int ChosenFeeling() const;

  int maxStarCount_ = 0, levelScoreToStars_ = 0, score_ = 0;
};

}  // namespace orvessa::level
