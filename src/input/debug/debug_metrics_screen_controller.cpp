/*
 * Shows labelled values from registered providers in an overlay that a preference or a parameter
 * can switch on. Static calls find the screen or create it. On each frame it discards providers
 * that are gone, opens itself if asked for, and matches its rows to the metrics just reported.
 */
#include "input/debug/debug_metrics_screen_controller.h"

#include <algorithm>
#include <set>

#include "app/preferences/app_preferences.h"
#include "app/preferences/preference_keys.h"
#include "catalog/parameters/experience_configuration_controller.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::input {
namespace {

bool IsAskedFor() {
  using Parameters = catalog::ExperienceConfigurationController;
  return app::AppPreferences::GetBool(app::PreferenceKeys::KeyDebugMetricsView, false) ||
         Parameters::GetParamBool(Parameters::KeyMiniGameDevelopDebugView);
}

}  // namespace

DebugMetricsScreenController& DebugMetricsScreenController::GetInstance() {
  if (const auto found = Scene::Find<DebugMetricsScreenController>()) return *found;
  SceneObject& made = Instantiate(Templates::Get(kTemplateAddress));
  Scene::KeepAcrossLoads(made);
  return made.Get<DebugMetricsScreenController>();
}

void DebugMetricsScreenController::Register(DebugDataProvider& dataProvider, bool reset) {
  DebugMetricsScreenController& screen = GetInstance();
  const Ref<DebugDataProvider> provider = dataProvider;
  // Checked before the reset, so registering a listed provider again does not clear the others.
  if (std::ranges::count(screen.dataProviders_, provider) > 0) return;
  if (reset) screen.Reset();
  screen.dataProviders_.push_back(provider);
}

void DebugMetricsScreenController::Unregister(DebugDataProvider&) { GetInstance().Reset(); }

void DebugMetricsScreenController::Close() {
  DebugMetricsScreenController& screen = GetInstance();
  // With the providers gone, OnFrame has no reason to show the screen again on the next frame.
  screen.Reset();
  screen.Hide();
}

void DebugMetricsScreenController::Show() {
  isShowing_ = true;
  canvas->SetActive(true);
}

void DebugMetricsScreenController::Hide() {
  isShowing_ = false;
  canvas->SetActive(false);
}

void DebugMetricsScreenController::ToggleVisibility() { isShowing_ ? Hide() : Show(); }

void DebugMetricsScreenController::Reset() {
  dataProviders_.clear();
  // Each list is emptied before its objects are destroyed, so code that Destroy sets off cannot
  // change the list being walked.
  for (const auto& control : std::exchange(controls, {})) {
    if (control) control->Destroy();
  }
  for (const auto& [label, row] : std::exchange(metrics_, {})) {
    if (row) row->Object().Destroy();
  }
}

void DebugMetricsScreenController::OnFrame() {
  // Refresh calls the providers without a null check, so empty references have to go first.
  std::erase(dataProviders_, nullptr);
  if (!isShowing_ && !dataProviders_.empty() && IsAskedFor()) Show();
  if (isShowing_) Refresh();
}

void DebugMetricsScreenController::Refresh() {
  std::set<std::string> seen;
  // Walks a copy, because a provider that registers or resets while being asked would invalidate
  // the iterators of the real list.
  for (const auto& provider : std::vector(dataProviders_)) {
    for (const DebugMetric& metric : provider->GetDebugMetrics()) {
      seen.insert(metric.label);
      // Rows are keyed by label: two metrics with the same label share one, and the later value
      // wins.
      auto& row = metrics_[metric.label];
      if (!row) row = Instantiate(metricDisplayPrefab, metricsContainer.Get()).Get<DebugMetricEntryController>();
      row->label->SetText(metric.label + ":");
      row->value->SetText(metric.value);
    }
  }
  // Erasing an entry alone would leave its object in the scene, hence the Destroy. With no
  // providers left, all rows go.
  std::erase_if(metrics_, [&seen](const auto& entry) {
    if (seen.contains(entry.first)) return false;
    if (entry.second) entry.second->Object().Destroy();
    return true;
  });
}

}  // namespace orvessa::input
