/*
 * Shows the oldest active mission as a row of cards and plays in what a finished level has
 * changed. A new list of missions sets activeMission_ and currentMissionLevels_; UpdateUI then
 * decides whether to wait for a result, to wait for a running update or to go on; MatchRows brings
 * the number of rows in line, and PopulateMissions fills or flips them. The flag inUpdate_ is set
 * from UpdateUI until the last row has settled, and keeps two updates from running over each
 * other.
 */
#include "screens/missions/user_mission_controller.h"

#include <algorithm>

#include "app/access/app_access_manager.h"
#include "app/device/camera_permission_manager.h"
#include "app/dialogs/predefined_dialogs.h"
#include "app/navigation/navigation_manager.h"
#include "catalog/audio/audio_localization_manager.h"
#include "people/missions/user_mission_manager.h"
#include "platform/animation/tween/tweens.h"
#include "screens/catalog/experiences_catalog_controller.h"
#include "screens/progression/user_progression_ui_controller.h"
#include "screens/stack/stack_of.h"

namespace orvessa::screens {
namespace {

constexpr float kResultWaitSeconds = 10;
constexpr float kAfterRunningSeconds = 0.2f;
constexpr float kPauseAfterStars = 1;

// Null while there is no catalog; the callers test for it.
Ref<UserProgressionUIController> ProgressionCard() {
  const auto catalog = ExperiencesCatalogController::Instance();
  return catalog ? catalog->GetUserProgressionUIController() : nullptr;
}

void PlaySfx(const char* key) {
  if (const auto audio = catalog::AudioLocalizationManager::Instance()) audio->PlaySFX(key);
}

}  // namespace

void UserMissionController::OnCreate() {
  Object().SetActive(false);
  Keep(infoBtn->onClick.Add([] {
    app::PredefinedDialogs::ShowInfoDialog("home_screen_daily_mission_title", "home_screen_daily_mission_info");
  }));
  closeBtn->Object().SetLocalScale(Vector3::Zero());
  if (!app::AppAccessManager::HasInstance() || !people::UserMissionManager::HasInstance()) return;
  Keep(app::AppAccessManager::Instance()->OnAccessChanged([this](const app::AppAccess& access) {
    // With the gamified home the card stops listening to the missions. Without it, it listens from
    // here on.
    if (access.EnableGamifiedHomeScreen()) return missions_.Cancel();
    // Registering again replaces the earlier registration, so each list arrives once.
    missions_ =
        people::UserMissionManager::Instance()->OnActiveMissionsUpdated([self = Ref(*this)](const auto& missions) {
          if (self) self->OnActiveMissionsUpdated(missions);
        });
  }));
}

void UserMissionController::OnEnable() {
  // Catches up on a list that came while the card was not active. The exchange clears the mark
  // first, so one list leads to one update.
  if (std::exchange(pendingUIUpdate_, false)) UpdateUI(false);
}

// An update cut short by the disabling would not reach the line that clears the flag, and later
// updates would wait for it in vain.
void UserMissionController::OnDisable() { inUpdate_ = false; }

void UserMissionController::OnActiveMissionsUpdated(const std::vector<people::UserMissionPtr>& userMissions) {
  if (!app::AppAccessManager::HasAppAccess() || !app::AppAccessManager::Instance()->AppAccess().EnableUserMissions()) {
    return;
  }
  // The list is newest first, and the oldest active mission is the one to finish.
  const auto oldest = std::ranges::find_if(userMissions.rbegin(), userMissions.rend(), [](const auto& mission) {
    // The search runs from the back: with the missions new to old as active, active, finished, it
    // gives the second.
    return mission->status == people::UserMission::Status::Active;
  });
  const people::UserMissionPtr mission = oldest != userMissions.rend() ? *oldest : nullptr;
  const bool shown = mission && !mission->levels.empty();
  // While a mission is shown, the progression card does not update itself; Flip updates it
  // together with the stars.
  if (const auto card = ProgressionCard()) card->autoUpdateUI = !shown;
  currentMissionLevels_.clear();
  Object().SetActive(shown);
  if (!shown) return;

  // Missions are compared by id, as each list may bring new objects for the same mission.
  const bool changed = !activeMission_ || activeMission_->missionId != mission->missionId;
  activeMission_ = mission;
  currentMissionLevels_ = MissionViewModel::FromUserMissions(*mission);
  // A new mission is filled in even when the card cannot be seen. Changes within the same mission
  // wait for OnEnable, so that they can be played in before the user's eyes.
  if (changed || IsActiveAndEnabled()) {
    UpdateUI(false);
  } else {
    pendingUIUpdate_ = true;
  }
}

void UserMissionController::UpdateUI(bool force) {
  if (!activeMission_) return;
  // The request is not lost: it is made again when the running update is through.
  if (inUpdate_) {
    StartRoutine(UpdateAfterRunning());
    return;
  }
  const auto& manager = *people::UserMissionManager::Instance();
  // The last played level has no result in this mission yet, so the rows would show the state from
  // before it. The update is put off until a list brings the result, or until the timer forces it.
  if (!force && !manager.LastPlayedMissionLevel.empty() &&
      !activeMission_->HasResultForLogId(manager.LastPlayedMissionLevel)) {
    // One timer at a time, or each further list without the result would start the wait afresh.
    if (!retry_.IsActive()) retry_ = DelayedCall(*this, kResultWaitSeconds, [this] { UpdateUI(true); });
    return;
  }
  retry_.Kill();
  // The change is animated when the level was started from this card and in this mission. The note
  // of it is used up here, so the next update fills the rows plainly.
  const bool animate =
      currentPlayingMissionLevel_ && currentPlayingMissionLevel_->missionId == activeMission_->missionId;
  currentPlayingMissionLevel_.reset();
  pendingUIUpdate_ = false;
  inUpdate_ = true;
  // An inactive card is filled on the spot and without animation, in place of the routine.
  if (IsActiveAndEnabled()) {
    StartRoutine(PopulateSteppedly(animate));
  } else {
    PopulateMissions(false, MatchRows());
    inUpdate_ = false;
  }
}

Routine UserMissionController::UpdateAfterRunning() {
  // Tested by the flag and not by a fixed time, as an update takes longer the more rows it flips.
  co_await Until([this] { return !inUpdate_; });
  co_await Seconds(kAfterRunningSeconds);
  UpdateUI(false);
}

// Rows whose object is gone are dropped first, then the end of the list is cut or extended: 5 rows
// for 3 levels lose the last two. The result has to be taken before the loops, since afterwards
// the two sizes are equal.
bool UserMissionController::MatchRows() {
  std::erase_if(rows_, [](const auto& row) { return !row; });
  const bool changed = rows_.size() != currentMissionLevels_.size();
  while (rows_.size() > currentMissionLevels_.size()) {
    // The object lives on for a moment, but its row leaves the list now, so nothing fills it any
    // more.
    rows_.back()->Object().Destroy(0.1f);
    rows_.pop_back();
  }
  while (rows_.size() < currentMissionLevels_.size()) {
    const std::string name = fmt::format("MissionRow{}", rows_.size() + 1);
    rows_.push_back(Instantiate(multiMissionListItemPrefab, {.parent = &*missionListTransform, .name = name})
                        .Get<MultiMissionListItem>());
  }
  return changed;
}

Routine UserMissionController::PopulateSteppedly(bool animate) {
  // The rows are brought in line a frame before they are filled; inUpdate_ stays set in between,
  // so no other update can change them.
  const bool scroll = MatchRows();
  co_await NextFrame();
  PopulateMissions(animate, scroll);
}

void UserMissionController::PopulateMissions(bool animate, bool scroll) {
  // The callbacks of the earlier sequence would otherwise go on to fill rows with its old levels.
  sequence_.Kill();
  Sequence sequence(*this);
  // After a change in the number of rows the view goes to the last row but one: with 5 rows, to
  // index 3. A single row needs no scrolling, and the test also keeps the subtraction from
  // wrapping round.
  if (scroll && rows_.size() > 1) sequence = sequence.Append(ScrollTo(rows_.size() - 2, animate));
  // With animation, the old progress stays until the flips have played.
  if (!animate) UpdateMissionProgress(static_cast<float>(activeMission_->progress), false);

  bool unlockShown = false;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    std::vector<MissionViewModel> levels = RowLevels(*activeMission_, currentMissionLevels_, i);
    MultiMissionListItem& row = *rows_[i];
    // A row that has just been made shows nothing yet, so there is no earlier state to compare
    // with. It is treated on its own below.
    const bool hadLevels = !row.MissionLevels().empty();
    // Stars come first: a row that has gained stars and also been unlocked flips once, as a row
    // with stars.
    if (animate && hadLevels && row.ShouldAnimateStars(levels)) {
      Flip(sequence, i, SfxStars, std::move(levels), true);
    } else if (animate && hadLevels && row.ShouldAnimateLevelUnlocked(levels)) {
      Flip(sequence, i, SfxBarFill, std::move(levels), false);
      // New rows behind an unlocked one flip in as well, except the last row. With an unlock at
      // row 2 and new rows 3 and 4 of 5, row 3 flips and row 4 is filled at once.
      unlockShown = true;
    } else if (animate && !hadLevels && unlockShown && i + 1 < rows_.size()) {
      Flip(sequence, i, SfxBarFill, std::move(levels), false);
    } else {
      // Filled right away, before the sequence plays. The rows that flip keep their old look until
      // their turn comes.
      FillRow(i, std::move(levels));
    }
  }
  if (animate) {
    // The flag is cleared at the end of the sequence, so that a list that comes during the flips
    // waits for them.
    sequence = sequence.AppendCallback([this] {
      UpdateMissionProgress(static_cast<float>(activeMission_->progress), true);
      inUpdate_ = false;
    });
  } else {
    inUpdate_ = false;
  }
  sequence_ = sequence;
}

void UserMissionController::Flip(Sequence& sequence, std::size_t index, const char* sound,
                                 std::vector<MissionViewModel> levels, bool stars) {
  MultiMissionListItem& row = *rows_[index];
  // The row turns until it stands edge on, at 90 degrees, gets its new levels there, where the
  // swap cannot be seen, and turns back. The levels are moved into the callback, as they have to
  // last until then.
  sequence = sequence.Append(ScrollTo(index, true))
                 .AppendCallback([sound] { PlaySfx(sound); })
                 .Append(Turn(row, 90))
                 .AppendCallback([this, index, levels = std::move(levels)] { FillRow(index, levels); });
  if (stars) {
    sequence = sequence
                   .AppendCallback([] {
                     if (const auto card = ProgressionCard()) card->UpdateUI(true, nullptr);
                   })
                   .Append(Turn(row, 0))
                   .Join(ProgressTween(static_cast<float>(activeMission_->progress), AnimationDuration))
                   .AppendInterval(kPauseAfterStars);
  } else {
    sequence = sequence.Append(Turn(row, 0));
  }
}

void UserMissionController::FillRow(std::size_t index, std::vector<MissionViewModel> levels) {
  // The index comes from a callback that may run late, when the list is shorter or the row is
  // gone.
  if (index >= rows_.size() || !rows_[index]) return;
  rows_[index]->UpdateUI(std::move(levels), static_cast<int>(index),
                         [self = Ref(*this)](const MissionViewModel& level) {
                           if (self) self->OnMissionLevelStarted(level);
                         });
}

// Turns the row into a share of the scroll range: row 3 of 5 gives 3 / 4 = 0.75, or 0.25 when
// mirrored. With a single row it gives 0, which also avoids a division by zero.
Tween UserMissionController::ScrollTo(std::size_t row, bool animate) {
  const float count = static_cast<float>(rows_.size());
  const Ref<ScrollView> view = missionListScrollRect;
  const float along = count > 1 ? static_cast<float>(row) / (count - 1) : 0;
  // The rows run from where reading starts: from the right when the list is mirrored.
  const float target = view->content && view->content->IsMirrored() ? 1 - along : along;
  const float from = view->NormalizedPosition().x;
  return TweenNumber(*view, from, target, animate ? AnimationDuration : 0,
                     [view](float x) { view->SetNormalizedPosition({x, view->NormalizedPosition().y}); })
      .WithEase(Ease::OutQuad);
}

Tween UserMissionController::Turn(MultiMissionListItem& row, float degrees) {
  return TweenLocalRotation(row.Object(), Quaternion::Euler(0, degrees, 0), AnimationDuration);
}

void UserMissionController::UpdateMissionProgress(float progress, bool animate) {
  ProgressTween(progress, animate ? AnimationDuration : 0);
}

// The percentage follows once the bar is full.
Tween UserMissionController::ProgressTween(float progress, float seconds) {
  const Ref<Image> bar = missionProgressImg;
  const Ref<Text> label = missionProgressTMP;
  return TweenNumber(*bar, bar->FillAmount(), progress, seconds, [bar](float fill) { bar->SetFillAmount(fill); })
      .OnComplete([label, progress] {
        // The progress is a share of 1: 0.4 reads "40%".
        if (label) label->SetText(fmt::format("{:.0f}%", progress * 100));
      });
}

// The level alone is the usual answer. A choice is given in two cases: at the last row but one
// while some level is locked, so at index 3 of 5, even if its level has been played; and at the
// last row when nothing is locked and neither the level nor an alternative has been properly
// played. In other rows an alternative that was properly played stands in for the level. The index
// must lie within `levels`, which runs parallel to the mission's own levels.
std::vector<MissionViewModel> UserMissionController::RowLevels(const people::UserMission& mission,
                                                               const std::vector<MissionViewModel>& levels,
                                                               std::size_t index) {
  const MissionViewModel& main = levels[index];
  const std::size_t count = mission.levels.size();
  const bool hasLocked = mission.HasLockedLevel();
  const bool choiceHere = hasLocked && index + 2 == count;
  // The order counts: the bounds are tested here before the alternatives are read below, and a
  // locked level offers no choice whatever its place.
  if (index >= mission.alternateLevels.size() || main.IsLocked ||
      (mission.HasProperlyPlayed(main.levelReference) && !choiceHere)) {
    return {main};
  }
  const auto& alternatives = mission.alternateLevels[index].levels;
  const bool alternativePlayed = std::ranges::any_of(
      alternatives, [&](const people::UserMissionLevelSpec& level) { return mission.HasProperlyPlayed(level.id); });
  if (choiceHere || (!hasLocked && index + 1 == count && !alternativePlayed)) {
    // The main level goes first, as the rows compare by the first of the levels they are given.
    std::vector<MissionViewModel> choice{main};
    for (const auto& level : alternatives) choice.push_back(MissionViewModel::FromUserMissionLevelSpec(mission, level));
    return choice;
  }
  // The first in the mission's order wins if several were properly played.
  for (const auto& level : alternatives) {
    if (mission.HasProperlyPlayed(level.id)) return {MissionViewModel::FromUserMissionLevelSpec(mission, level)};
  }
  return {main};
}

void UserMissionController::OnMissionLevelStarted(const MissionViewModel& level) {
  // Tells the next UpdateUI that a change in this mission is to be animated.
  currentPlayingMissionLevel_ = level;
  if (const auto card = ProgressionCard()) {
    // The card is brought up to date and then held still, so that new stars do not show there
    // before the row flips.
    card->UpdateUI(false, nullptr);
    card->autoUpdateUI = false;
    card->DontUpdateOnComponentEnabled(true);
  }
  // A mission level needs the camera as much as any other.
  app::CameraPermissionManager::GetInstance()->RunIfCameraPermissionGranted(
      [level, stack = Ref<AppScreensManager>(StackOf(*this))](bool granted) {
        // The answer may come after the screens are gone, hence the test of the stack. A level
        // missing from the catalog has nothing to start.
        if (!granted || !stack || !level.level) return;
        app::NavigationManager::Instance()->StartMission({.level = level.level,
                                                          .missionId = level.missionId,
                                                          .levelReference = level.levelReference,
                                                          .levelPreferences = level.levelPreferences.levelPreferences},
                                                         stack);
      });
}

}  // namespace orvessa::screens
