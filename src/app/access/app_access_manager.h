#pragma once

#include <functional>

#include "app/access/app_access.h"
#include "app/singleton.h"

namespace orvessa::catalog {
class GameExperience;
class GameExperienceLevel;
}  // namespace orvessa::catalog

namespace orvessa::app {

struct UserData;

/// Follows the signed-in user's role document, and answers what it allows. The role is unknown at first, after logout
/// and after a change of role, until its document has arrived.
class AppAccessManager : public SingletonAppManager<AppAccessManager> {
 public:
  /// Whether the manager exists and knows the role.
  static bool HasAppAccess();
  /// Empty while the role is unknown, so that only the default features are on.
  const app::AppAccess& AppAccess() const { return appAccess_; }

  /// Hears of every version of the document, at once if one is known, and gets an empty one when the role is lost.
  Subscription OnAccessChanged(std::function<void(const app::AppAccess&)> action);

  /// The nearest listed entry on the way up to the game decides, and the allow list comes first. What is listed
  /// nowhere is denied, as is null. Developers may play everything.
  bool IsExperienceAllowed(const catalog::GameExperience* experience) const;
  bool IsExperienceAllowedInTherapyPlan(const catalog::GameExperience* experience) const;
  /// The level deny list binds developers too.
  bool IsLevelAllowed(const catalog::GameExperienceLevel& level) const;
  bool IsUserProgressionAllowed() const { return isKnown_ && appAccess_.EnableUserProgression(); }

 private:
  void DoOnAwake() override;
  void OnUserChanged(const UserData* user);

  app::AppAccess appAccess_;
  bool isKnown_ = false;
  Subscription listener_;
  Notification<const app::AppAccess&> onAccessChanged_;
};

}  // namespace orvessa::app
