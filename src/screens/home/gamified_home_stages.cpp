// The active mission's levels as stages along the orbit, and the choice of one by touch.
#include "app/analytics/analytics_manager.h"
#include "platform/animation/tween/tweens.h"
#include "platform/device/input.h"
#include "platform/physics/physics.h"
#include "screens/home/gamified_user_home_controller.h"

namespace orvessa::screens {
namespace {

constexpr float kTurnToIconSeconds = 0.5f, kIconYaw = 35;
// Only the height grows from this value; width and depth keep their full scale.
constexpr float kGrowFrom = 0.1f;

/// Every level that a stage may offer, by the rules of the mission: the level alone, the level and its first
/// alternative, or an alternative that was played in its place. A choice offers at most two.
std::vector<MissionViewModel> StageChoices(const people::UserMission& mission,
                                           const std::vector<MissionViewModel>& levels, std::size_t i) {
  std::vector<MissionViewModel> choices{levels[i]};
  // A completed mission offers its own levels alone, without a look at the alternatives.
  if (mission.hasCompleted()) return choices;
  const std::size_t count = mission.levels.size();
  const bool locked = mission.HasLockedLevel();
  // The choice still open is at the last level that is not locked. With four levels it is index 2
  // if the mission has a locked level, else index 3. Adding to i rather than subtracting from
  // count keeps the unsigned arithmetic from wrapping on short missions.
  const bool currentChoice = (locked && i + 2 == count) || (!locked && i + 1 == count);
  // The bound is checked before alternateLevels[i] is read below, as a mission may list fewer
  // alternatives than levels.
  if (i >= mission.alternateLevels.size() || levels[i].IsLocked) return choices;
  // For an earlier stage the level itself wins if it was properly played; only otherwise are its
  // alternatives searched.
  if (!currentChoice && mission.HasProperlyPlayed(levels[i].levelReference)) return choices;
  const auto& alternatives = mission.alternateLevels[i].levels;
  if (currentChoice) {
    for (const people::UserMissionLevelSpec& level : alternatives) {
      MissionViewModel choice = MissionViewModel::FromUserMissionLevelSpec(mission, level);
      if (!choice.level) {
        Log::Warn("The mission's alternative level {} is not in the catalog, so it is not offered", level.levelId);
        continue;
      }
      choices.push_back(std::move(choice));
      // BuildStages picks the two-item stage by a size of exactly 2, so a third choice would land
      // the stage in another branch.
      if (choices.size() == 2) break;
    }
    return choices;
  }
  for (const people::UserMissionLevelSpec& level : alternatives) {
    // The first alternative that was properly played takes the level's place, so the stage again
    // holds one item.
    if (mission.HasProperlyPlayed(level.id)) return {MissionViewModel::FromUserMissionLevelSpec(mission, level)};
  }
  return choices;
}

std::vector<Ref<FadeComponent>> FadesOf(const Ref<SceneObject>& stage) {
  return stage ? stage->FindAllInChildren<FadeComponent>(Inactive::Include) : std::vector<Ref<FadeComponent>>{};
}

}  // namespace

// Rebuilds the stages when the mission or its number of open levels has changed, and reports
// whether it did. UpdateVisuals flies to the last stage on true.
bool GamifiedUserHomeController::UpdateItems() {
  if (!activeMission_) return false;
  const std::vector<MissionViewModel> levels = MissionViewModel::FromUserMissions(*activeMission_);
  const auto open = static_cast<int>(std::ranges::count_if(levels, [](const auto& level) { return !level.IsLocked; }));
  // Another mission with as many open levels has other levels.
  if (open == containerCount_ && activeMission_->missionId == builtMissionId_) return false;

  RemoveStages();
  BuildStages(levels, *activeMission_);
  builtMissionId_ = activeMission_->missionId;
  UpdateMinimap(static_cast<float>(activeMission_->progress));
  // Starts the ordinary fades on the new stages. It has to come before the instant fade-out below,
  // which overrides it for the stage before the current one.
  SetContainerAlpha();
  if (IsShipInOrbit()) {
    PlayClip(AudioClipTypes::ExperienceAppear);
    // A mission of fewer levels than the one before may leave the view past its last stage.
    const int stages = static_cast<int>(experienceContainers_.size());
    // The upper bound includes stages because the line below reads index - 1. With the view at
    // index 5 and 3 stages left, both this block and the growing below are skipped.
    if (currentContainerIndex_ >= 1 && currentContainerIndex_ <= stages) {
      for (const Ref<FadeComponent>& fade : FadesOf(experienceContainers_[currentContainerIndex_ - 1])) {
        if (fade) fade->FadeOutInstant();
      }
    }
    for (const int index : {currentContainerIndex_, currentContainerIndex_ + 1}) {
      if (index < stages) GrowStage(*experienceContainers_[index]);
    }
  }
  return true;
}

// The stage in view shrinks flat and is destroyed once that is done; the others go at once.
// containerCount_ starts over at 0, as AddStage numbers the new stages from it.
void GamifiedUserHomeController::RemoveStages() {
  containerCount_ = 0;
  for (const Ref<SceneObject>& stage : experienceContainers_) {
    if (!stage) continue;
    const auto items = stage->Find<ExperienceItemsContainerComponent>();
    if (items && items->Index() == currentContainerIndex_ && items->container) {
      const Vector3 scale = items->container->LocalScale();
      TweenScale(*items->container, {scale.x, 0, scale.z}, kSpawnDuration);
      // Delayed by the length of the shrinking, or the object would vanish before its tween has
      // run.
      stage->Destroy(kSpawnDuration);
    } else {
      stage->DestroyNow();
    }
  }
  experienceContainers_.clear();
  // The selected item belonged to one of the stages just removed.
  selectedExperience_ = nullptr;
}

// Levels that are open, open and locked give two item stages and a locked one. If all three are
// open, three item stages are followed by the final stage.
void GamifiedUserHomeController::BuildStages(const std::vector<MissionViewModel>& levels,
                                             const people::UserMission& mission) {
  bool lockedStageMade = false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::vector<MissionViewModel> choices = StageChoices(mission, levels, i);
    const int label = static_cast<int>(i) + 1;
    if (choices.size() == 2) {
      AddStage(twoItemStage, &choices, label);
    } else if (choices.front().IsLocked) {
      AddStage(lockedStage, nullptr, label);
      lockedStageMade = true;
    } else {
      AddStage(oneItemStage, &choices, label);
    }
  }
  // The row ends either with a locked stage or with the final one, not with both.
  if (!lockedStageMade) AddStage(finalStage, nullptr, 0);
}

// With items null the stage is an end piece: it gets a place on the orbit but no index, and does
// not count in containerCount_.
void GamifiedUserHomeController::AddStage(const Template& stageTemplate, const std::vector<MissionViewModel>* items,
                                          int label) {
  // Taken before the push_back at the end, so it equals the index that the stage will have in
  // experienceContainers_.
  const int place = static_cast<int>(experienceContainers_.size());
  SceneObject& stage = Instantiate(stageTemplate, {.parent = experiencesContainer.Get(),
                                                   .name = items ? fmt::format("Stage{}", label) : "StageEnd"});
  if (items) {
    if (const auto container = stage.Find<ExperienceItemsContainerComponent>()) {
      // HandleInput and RemoveStages compare this index with currentContainerIndex_ to find the
      // stage in view.
      container->index = containerCount_++;
      container->Initialize(*items, label);
    }
  }
  // Uses the follower that the template brings and adds one only if it has none.
  SplineFollower* follower = stage.Find<SplineFollower>().Get();
  if (!follower) follower = &stage.Add<SplineFollower>();
  follower->SetSpline(orbitSpline).SetMode(SplineFollower::Mode::Fraction).SetPosition(StagePosition(place));
  experienceContainers_.push_back(stage);
}

void GamifiedUserHomeController::GrowStage(SceneObject& stage) {
  const auto items = stage.Find<ExperienceItemsContainerComponent>();
  if (!items || !items->container) return;
  SceneObject& inner = *items->container;
  // The full scale must be read before the height is cut, because it is the target of the tween. A
  // scale of (2, 2, 2) drops to (2, 0.1, 2) and grows back to (2, 2, 2).
  const Vector3 scale = inner.LocalScale();
  inner.SetLocalScale({scale.x, kGrowFrom, scale.z});
  TweenScale(inner, scale, kSpawnDuration);
}

// Only the stage at currentContainerIndex_ fades in. An index past the last stage fades them all
// out.
void GamifiedUserHomeController::SetContainerAlpha() {
  for (std::size_t k = 0; k < experienceContainers_.size(); ++k) {
    const bool current = static_cast<int>(k) == currentContainerIndex_;
    for (const Ref<FadeComponent>& fade : FadesOf(experienceContainers_[k])) {
      if (!fade) continue;
      if (current) {
        fade->FadeIn();
      } else {
        fade->FadeOut();
      }
    }
  }
}

// Unlike SetContainerAlpha, this brings every stage to view, wherever the ship is.
void GamifiedUserHomeController::ResetContainersScaleAndAlpha() {
  for (const Ref<SceneObject>& stage : experienceContainers_) {
    if (!stage) continue;
    for (const Ref<ExperienceItemComponent>& item : stage->FindAllInChildren<ExperienceItemComponent>()) {
      item->ResetScale();
    }
    for (const Ref<FadeComponent>& fade : FadesOf(stage)) fade->FadeIn();
  }
}

void GamifiedUserHomeController::ResetScaleOfLastSelectedIcon() {
  if (selectedExperience_) selectedExperience_->ResetScale();
}

// Follows a touch from the screen to a collider, to the item on the collider's parent, and to the
// stage above that. A step that finds nothing drops the touch.
void GamifiedUserHomeController::HandleInput() {
  if (lockInput_ || !IsShipInOrbit() || !mainCamera) return;
  const std::span<const Pointer> pointers = Input::Pointers();
  // Takes the first pointer that went down in this frame; a second finger in the same frame is
  // ignored.
  const auto down = std::ranges::find_if(pointers, [](const Pointer& pointer) { return pointer.wentDown; });
  if (down == pointers.end()) return;
  const Ray ray = mainCamera->ScreenPointToRay(down->position);
  const Physics::Hit hit = Physics::Raycast(ray.origin, ray.direction, kTouchReach);
  if (!hit || !hit->collider) return;
  SceneObject* parent = hit->collider->Object().Parent();
  const auto item = parent ? parent->Find<ExperienceItemComponent>() : nullptr;
  if (!item) return;
  const auto stage = item->Object().FindInParents<ExperienceItemsContainerComponent>();
  // Items of neighbouring stages can lie under the ray as well, but only those of the current
  // stage may be chosen.
  if (!stage || stage->Index() != currentContainerIndex_) return;
  SelectExperience(*item);
}

// A locked item, or one without a view model, is turned away before any state changes. After that
// the selection has to be complete before StartExperience, which reads it.
void GamifiedUserHomeController::SelectExperience(ExperienceItemComponent& item) {
  if (!item.GetMissionViewModel() || item.GetMissionViewModel()->IsLocked) return;
  iconTurn_.Kill();
  PlayClip(AudioClipTypes::ExperienceSelection);
  // Resets the previous icon, so it must run before selectedExperience_ is overwritten.
  ResetScaleOfLastSelectedIcon();
  selectedExperience_ = item;
  item.ScaleUp();
  selectedMissionViewModel_ = item.GetMissionViewModel();
  const float yaw = item.Type() == ExperienceItemType::Left    ? -kIconYaw
                    : item.Type() == ExperienceItemType::Right ? kIconYaw
                                                               : 0;
  const Vector3 euler = ShipEuler();
  // Kept for Dive, which may cut this turn short and then needs its target.
  iconYaw_ = yaw;
  iconTurn_ = TurnShipTo({euler.x, yaw, euler.z}, kTurnToIconSeconds);
  // Set before StartExperience, which unlocks again if the level cannot start. Set afterwards, it
  // would undo that.
  lockInput_ = true;
  PlayClip(AudioClipTypes::PlayExperience);
  LogLevelsNotChosen();
  StartExperience();
}

// Reports the levels passed over at a stage with alternatives. If level A has the alternatives B
// and C and B is chosen, C and A are tracked.
void GamifiedUserHomeController::LogLevelsNotChosen() {
  // levels.at throws if the mission has fewer levels than alternatives. It is caught here so that
  // a failed report does not keep the chosen level from starting.
  try {
    const people::UserMission& mission = *activeMission_;
    // A negative index turns into a huge unsigned value and fails the bound check on the next
    // line.
    const auto index = static_cast<std::size_t>(currentContainerIndex_);
    if (index >= mission.alternateLevels.size() || mission.alternateLevels[index].levels.empty()) return;
    std::vector<std::string> candidates;
    for (const auto& level : mission.alternateLevels[index].levels) candidates.push_back(level.levelId);
    candidates.push_back(mission.levels.at(index).levelId);
    const std::string chosen = selectedMissionViewModel_ && selectedMissionViewModel_->level
                                   ? selectedMissionViewModel_->level->id
                                   : std::string();
    for (const std::string& candidate : candidates) {
      if (candidate != chosen) app::AnalyticsManager::TrackEventWithValue("user-mission-un-selected", candidate);
    }
  } catch (const std::exception& error) {
    Log::Error("The levels not chosen cannot be logged: {}", error.what());
  }
}

}  // namespace orvessa::screens
