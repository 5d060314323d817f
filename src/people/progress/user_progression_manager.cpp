/*
 * Turns the star count of BasicProgressManager into a cached standing and plays the progression
 * sounds. Each document ends in UserProgressionLoaded, which subscribes to the progress manager
 * once per instance. From then on a change of progress recomputes the standing first and tells the
 * widgets afterwards. Reading the standing while none is cached computes it too, and so also calls
 * the OnProgressionChanged listeners.
 */
#include "people/progress/user_progression_manager.h"

#include "app/access/app_access_manager.h"
#include "app/users/user_manager.h"
#include "catalog/audio/audio_localization_manager.h"
#include "people/progress/basic_progress_manager.h"

namespace orvessa::people {
namespace {

void Play(const char* key) {
  if (const auto audio = catalog::AudioLocalizationManager::Instance()) audio->PlaySFX(key);
}

}  // namespace

UserProgressionManager& UserProgressionManager::Instance() { return ProcessState<UserProgressionManager>(); }

int UserProgressionManager::StarCount() {
  const auto manager = BasicProgressManager::Instance();
  return manager ? manager->Progress().starCount : 0;
}

StarStanding UserProgressionManager::Standing() {
  if (!standing_) CalculateUserProgression();
  // A listener may call Reset during the computation; the result is then level 1 without stars.
  return standing_.value_or(StarStanding());
}

void UserProgressionManager::CalculateUserProgression() {
  // Stored before the listeners run, so one that reads Standing() gets this value and starts no
  // second computation. Ten stars pass levels 1, 2 and 3 for 1, 3 and 5 stars, which leaves level
  // 4 with 1 star.
  standing_ = StarStanding::Of(StarCount());
  Guarded("Progression listener failed while processing update", [this] { onProgressionChanged_.NotifyOrThrow(); });
}

Subscription UserProgressionManager::OnProgressionChanged(std::function<void()> action) {
  Subscription subscription = onProgressionChanged_.Add(action);
  action();
  return subscription;
}

void UserProgressionManager::UserProgressionLoaded() {
  const auto manager = BasicProgressManager::Instance();
  if (!manager) return;
  // Once it is followed, the manager has told of this document already.
  if (std::exchange(followed_, manager) != manager) {
    // A new progress manager differs from the followed one, so its first document replaces the old
    // subscription.
    progressListener_ = manager->OnProgressChanged([this](const BasicProgress&) { OnUserProgressionChanged(); });
  }
  ReloadSFXes();
}

void UserProgressionManager::OnUserProgressionChanged() {
  // Comes first so that widgets redrawing on the notification read the new level.
  CalculateUserProgression();
  onUserProgressionChanged_.Notify();
}

bool UserProgressionManager::IsUserProgressionAllowed() {
  const auto access = app::AppAccessManager::Instance();
  if (!BasicProgressManager::HasInstance() || !access) return false;
  const auto users = app::UserManager::Instance();
  // CurrentUser() is reached only after the sign-in check. With nobody signed in, the access
  // manager alone decides.
  return access->IsUserProgressionAllowed() || (users && users->IsLoggedIn() && !users->CurrentUser()->IsPhysician());
}

void UserProgressionManager::PlaySFXStarCollected() { Play(SfxStarCollected); }
void UserProgressionManager::PlaySFXLevelUp() { Play(SfxLevelUp); }
void UserProgressionManager::PlaySFXRankUp() { Play(SfxSRankUp); }

void UserProgressionManager::ReloadSFXes() {
  if (!catalog::AudioLocalizationManager::HasInstance()) return;
  catalog::AudioLocalizationManager::PreLoadSFX({SfxStarCollected, SfxLevelUp, SfxSRankUp});
}

}  // namespace orvessa::people
