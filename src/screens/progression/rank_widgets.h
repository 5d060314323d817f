#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/sprite_toggle.h"
#include "people/progress/user_progression_behaviour.h"
#include "platform/animation/animator/animator.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::screens {

/// "Rank 2", in the app's language.
std::string RankLabel(int rank);

/// One of the five levels of a rank.
class RankChipUIController final : public Component {
 public:
  Ref<Image> active;       ///< The filled look.
  Ref<Animator> animator;  ///< Its clips end by switching it off.
  std::string statePrefix = "LevelUpGold";

  void EnableActiveState(bool activeChip, bool animate);
  /// Plays the state of chip `chipNum`, counted from 0.
  void StartAnimation(int chipNum, std::function<void()> onAnimationEndCallback);
  void ForgetCallback() { onAnimationEnd_ = nullptr; }

 private:
  void OnEnable() override { animator->SetEnabled(false); }
  void OnFrame() override;

  std::function<void()> onAnimationEnd_;
};

/// The picture that greets a new rank. It removes itself.
class RankUpAnimationController final : public Component {
 public:
  Ref<SceneObject> rankUp;
  /// Entry i belongs to rank i + 2.
  std::vector<Ref<Text>> rankUpTMP;
  std::vector<Ref<SceneObject>> astroPoses;

  void OnRankUp(int rank);
};

/// One rank of the rank journey.
class RankJourneyUIController final : public Component {
 public:
  enum class RankState { RankReached, CurrentRank, FutureRank };

  Ref<app::SpriteToggle> rankImg;
  Ref<Text> rankName;
  Ref<SceneObject> rankCompleted, rankPointer;

  void SetRankState(int rankNum, RankState state);
};

/// The rank journey: which ranks lie behind the player, and which ahead.
class UserRankUIController final : public people::UserProgressionBehaviour {
 public:
  std::vector<Ref<RankJourneyUIController>> ranks;

  void SetRank(int rank);
  void UpdateRank();

 private:
  void OnCreate() override;
  void OnEnable() override;

  int shownRank_ = 0;  ///< 0 until drawn.
};

}  // namespace orvessa::screens
