#pragma once

#include "platform/animation/tween/tween.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "screens/progression/rank_widgets.h"
#include "screens/widgets/image_multi_sprites_setter.h"

namespace orvessa::screens {

/// The progression card: stars, level and rank. It can play new stars in, with a level-up and a rank-up.
class UserProgressionUIController final : public people::UserProgressionBehaviour {
 public:
  using Callback = std::function<void()>;

  Ref<Text> userRankNumTMP, userLevelTMP, numOfStarsTMP;
  std::vector<Ref<RankChipUIController>> rankChipsImages;
  /// These three hold one look a rank.
  std::vector<Ref<SceneObject>> astro;
  std::vector<Ref<Text>> userRankTitles;
  std::vector<Ref<ImageMultiSpritesSetter>> rankImages;
  Ref<Image> starsProgressImg;
  Ref<Button> panelBtn;
  Ref<Animator> starIconImg;  ///< Has the state "StarScale", and an AnimationCallback beside it.
  Ref<Image> starIconImgEffect;
  Ref<SceneObject> starCollectedContainer;
  Template starCollectedPrefab;
  float animationSpeed = 1;  ///< Seconds for each filling of the bar.

  void UpdateUI() override { UpdateUI(false, nullptr); }
  /// The callback runs once, when all has been shown; not when a later redraw or hiding the card cuts it short.
  void UpdateUI(bool animate, Callback onUpdateCompletedCallback);
  /// Whether the player has more stars than the card shows.
  bool NeedsToUpdateUI() const;
  void SetCurrentUserStars(int stars) { currentUserStars_ = stars; }
  void AddOnPanelClickListener(Callback action) { Keep(panelBtn->onClick.Add(std::move(action))); }
  /// For developers: adds nearly a level's worth of stars, until the next snapshot.
  void OnGenerateDebugStars();
  /// Empty for a number that is no rank.
  static std::string GetUserRankDescription(int rank);

 private:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override { StopAnimations(); }

  void StopAnimations();
  void AnimateStars(Callback onCompleted);
  void StartParticles(int num);
  void OnStarArrived();
  void AnimateLevelUp(Callback onCompleted);
  void AnimateRankUp(int rank, Callback onCompleted);

  void ShowStars(int gathered, int needed);
  void ShowLevelStars();
  /// The level label, the rank and the chips.
  void ShowStanding();
  void ShowLevel();
  void ShowLevelLabel(int level);
  void UpdateRankUI(int rank);
  void ShowRankTexts(int rank);
  /// The level label and the rank's texts, in the app's language, for the level that the card shows.
  void ShowTextsInLanguage();
  void UpdateRankChips(int num);

  /// What the card shows; the level is 0 until it has been drawn.
  int currentUserStars_ = 0, nextLevelStarsThreshold_ = 0, currentUserLevel_ = 0;
};

}  // namespace orvessa::screens
