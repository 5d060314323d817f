#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "screens/missions/mission_view_model.h"
#include "screens/progression/star_rows.h"

namespace orvessa::screens {

using MissionLevelCallback = std::function<void(const MissionViewModel&)>;

/// One level of a mission: its game's picture, its stars and its place, or a locked look.
class MissionListItem final : public Component {
 public:
  static constexpr float AnimationSpeed = 0.4f;

  Ref<Button> itemBtn;
  Ref<Image> iconImg;
  Ref<SceneObject> unknownContainer;  ///< The locked look.
  Ref<SceneObject> indexContainer;    ///< A badge for the first item of a row.
  Ref<StarsUIController> starsUIController;
  Ref<SceneObject> missionIndexContainer;
  Ref<Text> missionIndexTMP;

  /// `index` is the row's place in the mission, from 0.
  void UpdateUI(const MissionViewModel& missionViewModel, int index, MissionLevelCallback onMissionLevelStarted);
  const std::optional<MissionViewModel>& GetMissionViewModel() const { return missionViewModel_; }
  void ShowHideIndexContainer(bool show) { indexContainer->SetActive(show); }
  /// Whether this state has its first stars or has been unlocked, against the one shown.
  bool ShouldBeFocused(const MissionViewModel& missionViewModel) const;

 private:
  void OnCreate() override;

  std::optional<MissionViewModel> missionViewModel_;
  MissionLevelCallback onMissionLevelStarted_;
};

/// One place of a mission: a level, or a choice of levels of which a tap leaves one.
class MultiMissionListItem final : public Component {
 public:
  Ref<SceneObject> list;  ///< Its first child, a MissionListItem, is the pattern of all.

  void UpdateUI(std::vector<MissionViewModel> levels, int index, MissionLevelCallback onMissionLevelStarted);
  const std::vector<MissionViewModel>& MissionLevels() const { return missionLevels_; }
  /// These two compare the first of the levels with those shown.
  bool ShouldAnimateStars(const std::vector<MissionViewModel>& levels) const;
  bool ShouldAnimateLevelUnlocked(const std::vector<MissionViewModel>& levels) const;

 private:
  void Choose(const MissionListItem& chosen);

  std::vector<MissionViewModel> missionLevels_;
};

}  // namespace orvessa::screens
