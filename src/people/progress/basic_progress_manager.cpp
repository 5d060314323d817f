/*
 * Keeps the progress document of whoever plays and tells listeners of each change. A change of
 * player swaps the document listener in UpdateListenersFor and empties the record; snapshots then
 * fill it and pass control on to UserProgressionManager. Plays that have just ended are added to
 * the same record until a snapshot replaces it. The flag hasRecord_ decides whether a new
 * subscriber is called at once.
 */
#include "people/progress/basic_progress_manager.h"

#include <algorithm>

#include "people/patients/follow_player.h"
#include "people/progress/user_progression_manager.h"

namespace orvessa::people {

void BasicProgressManager::DoOnAwake() {
  FollowPlayerCollection(*this, BasicProgress::kCollectionName,
                         [this](const auto& collection) { UpdateListenersFor(collection); });
}

void BasicProgressManager::UpdateListenersFor(const std::optional<cloud::CollectionReference>& collection) {
  listener_.Cancel();
  if (collection) {
    // The callback holds a Ref and tests it, since a snapshot may arrive after the manager is
    // gone.
    listener_ = collection->Document(BasicProgress::kDocumentName)
                    .Listen([self = Ref(this)](const cloud::DocumentSnapshot& snapshot) {
                      if (self) self->OnProgressChangedListenerUpdate(snapshot);
                    });
  }
  // Nobody may see the stars of the player before.
  progress_ = {};
  // Listeners hear the emptied record only if they could have seen a filled one.
  if (std::exchange(hasRecord_, false)) NotifyListeners();
}

void BasicProgressManager::OnProgressChangedListenerUpdate(const cloud::DocumentSnapshot& snapshot) {
  progress_ = snapshot.ConvertTo<BasicProgress>();
  hasRecord_ = true;
  NotifyListeners();
  // Must follow the lines above: on the first document UserProgressionManager subscribes here, and
  // hasRecord_ makes that subscription deliver the document at once.
  UserProgressionManager::Instance().UserProgressionLoaded();
}

Subscription BasicProgressManager::OnProgressChanged(std::function<void(const BasicProgress&)> action) {
  Subscription subscription = onProgressChanged_.Add(action);
  if (hasRecord_) action(progress_);
  return subscription;
}

void BasicProgressManager::UpdateStarCountLocally(int stars) {
  progress_.starCount += stars;
  hasRecord_ = true;
  NotifyListeners();
}

// Tells no listener, so call it before UpdateStarCountLocally if that notification should carry
// both. A new level starts at 0; with a best of 2, a play of 3 stores 3 and a play of 1 changes
// nothing.
void BasicProgressManager::UpdateLevelStarsLocally(const std::string& levelId, int stars) {
  int& best = progress_.levelData[levelId].maxStarCount;
  best = std::max(best, stars);
}

void BasicProgressManager::NotifyListeners() const {
  Guarded("Progress listener failed while processing update", [this] { onProgressChanged_.NotifyOrThrow(progress_); });
}

}  // namespace orvessa::people
