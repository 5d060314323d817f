/*
 * Picks the pose model at load time and adds it to the parameters of the base class.
 */
#include "app/access/changeable_pose_2d_analytics.h"

#include "app/access/app_access_manager.h"
#include "app/preferences/app_preferences.h"

namespace orvessa::app {

void ChangeablePose2DAnalytics::NotifyAboutToBeLoaded() {
  const auto access = AppAccessManager::Instance();
  // The answer is stored, so Parameters stays the same until the next load even if the setting
  // changes in between.
  useLargeModel_ = access && access->AppAccess().EnableLargeModelOption() &&
                   AppPreferences::GetBool(AppPreferences::KeyEnableMultiUser, false);
}

engine::ComponentParameters ChangeablePose2DAnalytics::Parameters() const {
  engine::ComponentParameters parameters = Pose2DAnalytics::Parameters();
  if (useLargeModel_) parameters.Set("rid.ododoviv.odidez.analytics.pose.components.PoseModelRoi", largePoseModelRoi);
  return parameters;
}

}  // namespace orvessa::app
