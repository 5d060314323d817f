/*
 * Hands Templates the functions that build the two screens, without calling them here;
 * RegisterGuidelineContent has to run before either address can be resolved.
 */
#include "content/guidelines/guideline_content.h"

#include "input/debug/debug_metrics_screen_controller.h"
#include "input/guidelines/experience_guidelines_controller.h"

namespace orvessa::content {

void RegisterGuidelineContent() {
  Templates::Register(input::ExperienceGuidelinesController::GuidelineScreenPrefabName, BuildGuidelineScreen);
  Templates::Register(input::DebugMetricsScreenController::kTemplateAddress, BuildDebugMetricsScreen);
}

}  // namespace orvessa::content
