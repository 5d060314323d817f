#pragma once

#include "app/singleton.h"
#include "people/progress/basic_progress.h"

namespace orvessa::people {

/// Follows the progress document of whoever plays: the played patient, else the user. Create it after the user manager
/// and the patient manager.
class BasicProgressManager : public app::SingletonAppManager<BasicProgressManager> {
 public:
  /// Empty until the player's document has arrived, and when they have none.
  const BasicProgress& Progress() const { return progress_; }
  /// Hears every change, at once if there is a record. A listener that throws keeps the later ones from hearing.
  Subscription OnProgressChanged(std::function<void(const BasicProgress&)> action);

  /// These two show a play that has just ended without waiting for the backend; its next snapshot replaces both.
  void UpdateStarCountLocally(int stars);
  /// Keeps the better of this play and the best so far.
  void UpdateLevelStarsLocally(const std::string& levelId, int stars);

 private:
  void DoOnAwake() override;
  void UpdateListenersFor(const std::optional<cloud::CollectionReference>& collection);
  void OnProgressChangedListenerUpdate(const cloud::DocumentSnapshot& snapshot);
  void NotifyListeners() const;

  BasicProgress progress_;
  bool hasRecord_ = false;
  Subscription listener_;
  Notification<const BasicProgress&> onProgressChanged_;
};

}  // namespace orvessa::people
