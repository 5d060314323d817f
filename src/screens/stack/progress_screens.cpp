/*
 * Opens and closes the activity log and the popups for a level's metrics and for an alert. The log
 * slides in and is returned to the caller, while the popups appear at once and are filled right
 * afterwards, an open one being refilled. Filling an alert may fail, in which case its popup is
 * taken away again.
 */
#include "platform/core/log.h"
#include "screens/progress/activity_info_popup.h"
#include "screens/progress/activity_log_screen.h"
#include "screens/progress/insight_alert_popup.h"
#include "screens/stack/app_screens_manager.h"

namespace orvessa::screens {

Ref<ActivityLogScreen> AppScreensManager::OpenActivityLogScreen() {
  return OpenScreen<ActivityLogScreen>(activityLogScreenController, nullptr, true);
}

void AppScreensManager::CloseActivityLogScreen(bool animate) { CloseScreen<ActivityLogScreen>(nullptr, animate); }

void AppScreensManager::OpenActivityInfoPopup(const catalog::GameExperienceLevel& level,
                                              std::shared_ptr<people::PatientViewModel> patient, DateTime date,
                                              CalendarPeriod dateInterval) {
  // A null patient is passed on as it is and stands for the user's own metrics.
  if (const auto popup = OpenScreen<ActivityInfoPopup>(activityInfoPopup, nullptr, false))
    popup->PopulateUI(level, std::move(patient), date, dateInterval);
}

void AppScreensManager::CloseActivityInfoPopup(bool animate) { CloseScreen<ActivityInfoPopup>(nullptr, animate); }

void AppScreensManager::OpenAlertPopup(const people::UserAlert& alert,
                                       std::shared_ptr<people::PatientViewModel> patient,
                                       Ref<DateNavigationController> dateNavigationController) {
  const auto popup = OpenScreen<InsightAlertPopupController>(alertPopup, nullptr, false);
  if (!popup) return;
  // The popup is already on the stack and visible at this point, so an error must not leave it
  // there half filled. Exceptions not derived from std::exception still reach the caller.
  try {
    popup->Show(alert, std::move(patient), {}, std::move(dateNavigationController));
  } catch (const std::exception& error) {
    Log::Error("The alert cannot be shown: {}", error.what());
    // OpenScreen keeps one popup of this type, so the topmost one removed here is the one that
    // failed.
    CloseAlertPopup(false);
  }
}

void AppScreensManager::CloseAlertPopup(bool animate) { CloseScreen<InsightAlertPopupController>(nullptr, animate); }

}  // namespace orvessa::screens
