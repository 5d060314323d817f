/*
 * Draws the places of a mission. A MultiMissionListItem fills one MissionListItem for each level
 * it offers and wraps the caller's callback, so that a tap first removes the other choices and
 * then reports the level. What was shown last is kept, and the Should... methods compare new
 * levels with it; they must therefore be asked before UpdateUI replaces it.
 */
#include "screens/missions/mission_list_items.h"

#include <algorithm>

#include "app/analytics/analytics_keys.h"
#include "app/analytics/analytics_manager.h"
#include "catalog/data/game_experience.h"
#include "screens/catalog/catalog_picture.h"
#include "screens/widgets/fill_rows.h"

namespace orvessa::screens {

void MissionListItem::OnCreate() {
  // Skipped when UpdateUI has already run, as its choice for the container would be undone here.
  if (!missionViewModel_) missionIndexContainer->SetActive(false);
  Keep(itemBtn->onClick.Add([this] {
    // Copies, as the callback may fill this item anew.
    if (const auto callback = onMissionLevelStarted_) callback(MissionViewModel(*missionViewModel_));
  }));
}

void MissionListItem::UpdateUI(const MissionViewModel& missionViewModel, int index,
                               MissionLevelCallback onMissionLevelStarted) {
  missionViewModel_ = missionViewModel;
  onMissionLevelStarted_ = std::move(onMissionLevelStarted);
  const bool unlocked = !missionViewModel.IsLocked;
  if (const catalog::GameExperienceLevel* level = missionViewModel.level) {
    ShowCatalogPicture(*iconImg, level->Game()->gameExperienceIcon);
    if (unlocked) starsUIController->SetStartCount(level->maxStarCount, missionViewModel.achivedStars);
  }
  // A level that this version of the app lacks shows, but cannot be started.
  itemBtn->SetInteractable(unlocked && missionViewModel.level);
  unknownContainer->SetActive(!unlocked || !missionViewModel.level);
  starsUIController->Object().SetActive(unlocked && missionViewModel.level);
  missionIndexContainer->SetActive(unlocked);
  // The first place, index 0, reads "1".
  missionIndexTMP->SetText(std::to_string(index + 1));
}

// From 0 stars to 2 gives true, from 1 to 3 false. An item that was never filled gives false.
bool MissionListItem::ShouldBeFocused(const MissionViewModel& missionViewModel) const {
  return missionViewModel_ && ((missionViewModel_->achivedStars == 0 && missionViewModel.achivedStars > 0) ||
                               (missionViewModel_->IsLocked && !missionViewModel.IsLocked));
}

void MultiMissionListItem::UpdateUI(std::vector<MissionViewModel> levels, int index,
                                    MissionLevelCallback onMissionLevelStarted) {
  missionLevels_ = std::move(levels);
  FillRows<MissionListItem>(*list, missionLevels_, [&](MissionListItem& item, const MissionViewModel& level) {
    item.UpdateUI(level, index, [this, &item, onMissionLevelStarted](const MissionViewModel& tapped) {
      // The other choices go before the caller hears of the tap, as its callback may fill the row
      // anew.
      Choose(item);
      onMissionLevelStarted(tapped);
    });
    // Compares addresses and not contents: the badge goes to the first element of missionLevels_
    // itself.
    item.ShowHideIndexContainer(&level == &missionLevels_.front() && !level.IsLocked);
  });
}

void MultiMissionListItem::Choose(const MissionListItem& chosen) {
  for (const auto& item : list->FindAllInChildren<MissionListItem>()) {
    // The chosen item is told apart by its address, so two items with the same level are not
    // confused.
    if (item.Get() == &chosen) continue;
    item->Object().SetActive(false);
    if (const auto& shown = item->GetMissionViewModel(); shown && shown->level)
      app::AnalyticsManager::TrackEventWithValue(app::AnalyticsKeys::UserMissionUnSelected, shown->level->id);
  }
}

// Matches by level, so in a row that showed a choice the stars count against the same level there:
// 1 star shown and 3 now gives true, 3 and 3 false.
bool MultiMissionListItem::ShouldAnimateStars(const std::vector<MissionViewModel>& levels) const {
  return !levels.empty() &&
         std::ranges::any_of(missionLevels_, [&first = levels.front()](const MissionViewModel& shown) {
           return shown.level && shown.level == first.level && first.achivedStars > shown.achivedStars;
         });
}

// One locked level among those shown is enough, provided that the first of the new ones is open.
bool MultiMissionListItem::ShouldAnimateLevelUnlocked(const std::vector<MissionViewModel>& levels) const {
  return !levels.empty() && !levels.front().IsLocked &&
         std::ranges::any_of(missionLevels_, &MissionViewModel::IsLocked);
}

}  // namespace orvessa::screens
