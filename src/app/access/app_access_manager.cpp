/*
 * Listens to the document of the current user's role and passes each version on to the
 * subscribers. A change of user first ends the old listening, then drops access that no longer
 * fits.
 */
#include "app/access/app_access_manager.h"

#include "app/users/user_manager.h"

namespace orvessa::app {

bool AppAccessManager::HasAppAccess() { return HasInstance() && Instance()->isKnown_; }

void AppAccessManager::DoOnAwake() {
  Keep(UserManager::Instance()->OnUserChanged([this](const UserData* user) { OnUserChanged(user); }));
}

void AppAccessManager::OnUserChanged(const UserData* user) {
  listener_.Cancel();
  // A new user with the same role keeps the known access, so subscribers see no gap.
  if (isKnown_ && (!user || user->Role() != appAccess_.role)) {
    appAccess_ = {};
    isKnown_ = false;
    onAccessChanged_.Notify(appAccess_);
  }
  if (!user) return;

  listener_ =
      app::AppAccess::Collection().Document(user->Role()).Listen([this](const cloud::DocumentSnapshot& snapshot) {
        // A missing document leaves the state as it was.
        if (!snapshot.Exists()) return;
        appAccess_ = snapshot.ConvertTo<app::AppAccess>();
        isKnown_ = true;
        onAccessChanged_.NotifyOrThrow(appAccess_);
      });
}

Subscription AppAccessManager::OnAccessChanged(std::function<void(const app::AppAccess&)> action) {
  Subscription subscription = onAccessChanged_.Add(action);
  if (isKnown_) action(appAccess_);
  return subscription;
}

}  // namespace orvessa::app
