/*
 * Fills the orbit's items from mission view models and tells whether a stage is open. A container
 * hands its missions to its items in order; each item keeps its own copy, and HoldsOpenLevels
 * later reads the lock from it. Growing and shrinking share one tween, measured from the scale the
 * item had when it was created.
 */
#include "screens/home/experience_items.h"

#include "catalog/data/game_experience.h"
#include "platform/animation/tween/tweens.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace orvessa::screens {

void ExperienceItemComponent::Initialize(const MissionViewModel& missionViewModel, int number) {
  missionViewModel_ = missionViewModel;
  const catalog::GameExperienceLevel* level = missionViewModel.level;
  if (!level) {
    Log::Warn("The mission's level {} is not in the catalog, so it cannot be played", missionViewModel.levelReference);
    // Locks only the item's copy, not the caller's view model. This makes HoldsOpenLevels false
    // for the whole stage.
    missionViewModel_->IsLocked = true;
  }
  if (iconMeshRenderer) {
    iconMeshRenderer->Object().SetActive(level != nullptr);
    const catalog::GameExperience* game = level ? level->Game() : nullptr;
    if (game && !game->gameExperienceIcon.empty()) {
      // An icon that fails to load costs only the picture; stars and label are still set below.
      try {
        iconMeshRenderer->OwnMaterial()->SetTexture("_BaseMap", Assets::Get<Texture>(game->gameExperienceIcon));
      } catch (const std::exception& error) {
        Log::Warn("The icon {} cannot be shown: {}", game->gameExperienceIcon, error.what());
      }
    }
  }
  if (unplayable) unplayable->SetActive(level == nullptr);
  if (starsContainerComponent) starsContainerComponent->Object().SetActive(level != nullptr);
  if (level) SetStars(level->maxStarCount, missionViewModel.achivedStars);
  if (label) label->content.text = std::to_string(number);
}

void ExperienceItemComponent::SetStars(int maxStars, int achievedStars) {
  if (starsContainerComponent) starsContainerComponent->ShowAchievedStars(maxStars, achievedStars);
}

// Counts from the original scale, not the current one, so repeated calls do not add up: an item of
// scale 1 goes to 1.25 each time.
void ExperienceItemComponent::ScaleUp() { ScaleTo(originalScale_ + Vector3{kGrowth, kGrowth, kGrowth}); }

void ExperienceItemComponent::ResetScale() { ScaleTo(originalScale_); }

void ExperienceItemComponent::ScaleTo(Vector3 scale) {
  scale_.Kill();
  scale_ = TweenScale(Object(), scale, kScaleSeconds).WithEase(Ease::OutBounce);
}

bool ExperienceItemsContainerComponent::HoldsOpenLevels() const {
  // all_of is true for an empty list, so a stage without items must be turned away here.
  if (experienceItems.empty()) return false;
  return std::ranges::all_of(experienceItems, [](const Ref<ExperienceItemComponent>& item) {
    // An item that was never initialized counts as closed, and one locked level of a pair closes
    // both.
    return item && item->GetMissionViewModel() && !item->GetMissionViewModel()->IsLocked;
  });
}

void ExperienceItemsContainerComponent::Initialize(const std::vector<MissionViewModel>& missionViewModels, int number) {
  // The shorter list ends the loop: with one mission and two items, the second item stays as it
  // was. Both items of a pair get the same number.
  for (std::size_t k = 0; k < missionViewModels.size() && k < experienceItems.size(); ++k) {
    experienceItems[k]->Initialize(missionViewModels[k], number);
  }
}

}  // namespace orvessa::screens
