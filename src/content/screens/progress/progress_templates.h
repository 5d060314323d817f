#pragma once

#include "app/access/app_access.h"
#include "level/results/level_result_log.h"
#include "platform/scene/scene_object.h"

namespace orvessa::screens {
class AppScreensManager;
class PatientPage;
class ProgressAccess;
}  // namespace orvessa::screens

/// The progress pages: what a person played in a period, the day's activity log, and the popups over them. Each page
/// shows the signed-in user's own data, or as a tab of the patient detail a patient's.
namespace orvessa::content {

/// The pages of the progress area, one per tab, the page's key for its tab, and the role's flag that shows it.
struct ProgressPage {
  const char* tabKey;
  const char* name;
  void (*build)(SceneObject& panel, level::ScreenDataType dataType, bool ownScroll);
  app::FeatureFlag flag;
};
/// Statistics, the activity log and the insights.
const std::vector<ProgressPage>& ProgressPages();

/// The main screen's progress tab: the pages of the user's own data under tabs of their own, which `access` shows as
/// the role allows.
void BuildProgressTab(SceneObject& root, screens::ProgressAccess& access);

void SetProgressTemplates(screens::AppScreensManager& stack);

}  // namespace orvessa::content
