#pragma once

#include <optional>
#include <vector>

#include "platform/animation/tween/tween.h"
#include "platform/scene/templates.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "screens/missions/mission_list_items.h"

namespace orvessa::screens {

/// The home's card of the active mission: a row for each of its levels, its progress, and an info button. After a
/// mission level it waits, up to ten seconds, for the backend to count the result, and then plays the change in.
class UserMissionController final : public Component {
 public:
  static constexpr float AnimationDuration = 0.4f;
  static constexpr const char* SfxStars = "generic/stars";
  static constexpr const char* SfxBarFill = "generic/bar_fill_up";

  Ref<Button> closeBtn, infoBtn;
  Ref<Image> missionProgressImg;
  Ref<Text> missionProgressTMP;
  Template multiMissionListItemPrefab;  ///< A MultiMissionListItem.
  Ref<SceneObject> missionListTransform;
  Ref<ScrollView> missionListScrollRect;

  void OnActiveMissionsUpdated(const std::vector<people::UserMissionPtr>& userMissions);
  void UpdateUI(bool force);
  void OnMissionLevelStarted(const MissionViewModel& level);
  void UpdateMissionProgress(float progress, bool animate);

  /// The levels that row `index` offers: the level alone, the level and its alternatives, or an alternative that was
  /// played in its place.
  static std::vector<MissionViewModel> RowLevels(const people::UserMission& mission,
                                                 const std::vector<MissionViewModel>& levels, std::size_t index);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  Routine UpdateAfterRunning();
  /// Gives whether the number of rows changed.
  bool MatchRows();
  void PopulateMissions(bool animate, bool scroll);
  Routine PopulateSteppedly(bool animate);
  Tween ScrollTo(std::size_t row, bool animate);
  Tween Turn(MultiMissionListItem& row, float degrees);
  Tween ProgressTween(float progress, float seconds);
  void Flip(Sequence& sequence, std::size_t index, const char* sound, std::vector<MissionViewModel> levels, bool stars);
  void FillRow(std::size_t index, std::vector<MissionViewModel> levels);

  std::vector<MissionViewModel> currentMissionLevels_;
  people::UserMissionPtr activeMission_;
  std::optional<MissionViewModel> currentPlayingMissionLevel_;
  std::vector<Ref<MultiMissionListItem>> rows_;
  bool pendingUIUpdate_ = false, inUpdate_ = false;
  Tween retry_, sequence_;
  Subscription missions_;
};

}  // namespace orvessa::screens
