/*
 * Answers questions about a metric from its id alone, by searching small constant tables from
 * front to back. Title, info and subtitle keys are a stem plus an ending, where the stem comes
 * from the shared texts if the id has an entry there, and otherwise from the metadata service.
 * Short labels follow a rule of their own and fall back to the title key. The functions for
 * finished texts pass these keys to LocalizationManager.
 */
#include "missions/metrics/metrics_helper.h"

#include <algorithm>

#include "catalog/localization/localization_manager.h"
#include "catalog/metadata/metadata_service.h"

namespace orvessa::missions::MetricsHelper {
namespace {

using namespace MetricId;
using catalog::LocalizationManager;

/// Raise a metric's version whenever its formula changes, so that old and new records are not compared.
constexpr std::pair<std::string_view, int> kMetricVersions[] = {
    {MG_SPACESHIP_METRIC_MIDLINE_QUALITY, 4},
    {MG_SPACESHIP_METRIC_MIDLINE_REACH, 2},
    {MG_SPACESHIP_METRIC_MOTOR_CONTROL, 2},
    {MG_GLIDING_METRIC_ENDURANCE, 1},
    {MG_GLIDING_METRIC_QUALITY, 1},
    {MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION, 1},
    {MG_SPACESHIP_METRIC_NUMBER_RECOGNITION, 1},
    {MG_CLIMBING_METRIC_BILATERAL_COORDINATION, 3},
    {MG_CLIMBING_METRIC_INHIBITION, 1},
    {MG_GLIDERO_BILATERAL_COORDINATION, 1},
    {MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION, 3},
    {MG_SIDEJUMP_METRIC_FINGER_ISOLATION, 2},
    {MG_PUZZLEGAME_METRIC_FINGER_ISOLATION, 2},
    {MG_PUZZLEGAME_METRIC_WORKING_MEMORY, 1},
    {MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION, 1},
    {MG_GRAPHMOTOR_METRIC_SMOOTHNESS, 2},
    {MG_GRAPHMOTOR_METRIC_ACCURACY, 1},
    {MG_GRAPHMOTOR_METRIC_SELF_REGULATION, 1},
    {MG_GRAPHMOTOR_METRIC_START_END_ACCURACY, 1},
};

/// Metrics that share their texts with others. Without a short label key, the general rule gives it.
struct SharedTexts {
  // These are views, so what they point to must outlive the table. String literals and the
  // MetricId constants do.
  std::string_view id, stem, shortLabelKey;
};
// Give an id one entry at most: the search stops at the first match.
constexpr SharedTexts kSharedTexts[] = {
    {METRIC_TASK_COMPLETION, "metric_task_completion", "metric_task_completion_shortlabel"},
    {MG_HOVERBIKE_METRIC_BODY_ATTENTION, "generic_body_attention", "generic_body_attention_shortlabel"},
    {MG_SPACESHIP_METRIC_BODY_ATTENTION, "generic_body_attention", "generic_body_attention_shortlabel"},
    {MG_BOOTSHOVER_METRIC_BODY_ATTENTION, "generic_body_attention", "generic_body_attention_shortlabel"},
    {MG_GLIDERO_METRIC_FLUENCY, "generic_movement_fluency", "metric_fluency_shortlabel"},
    {MG_BOOTSHOVER_METRIC_FLUENCY, "generic_movement_fluency", "metric_fluency_shortlabel"},
    {MG_CLIMBING_METRIC_FLUENCY, "generic_movement_fluency", "metric_fluency_shortlabel"},
    {MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN, MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM, ""},
};

// The result points into the constant table, so it stays valid for the whole run. It is null for
// an id without an entry.
const SharedTexts* FindSharedTexts(std::string_view metricId) {
  const auto found = std::ranges::find(kSharedTexts, metricId, &SharedTexts::id);
  return found == std::end(kSharedTexts) ? nullptr : found;
}

// The shared entry comes first, so such an id never reaches SanitizeId. Without a metadata service
// the id serves unchanged: graphmotor_time then gives graphmotor_time_title.
std::string KeyStem(std::string_view metricId) {
  if (const auto* shared = FindSharedTexts(metricId)) return std::string(shared->stem);
  const auto metadata = catalog::MetadataService::Instance();
  return metadata ? metadata->SanitizeId(metricId) : std::string(metricId);
}

}  // namespace

int GetVersion(std::string_view metricId) {
  for (const auto& [id, version] : kMetricVersions) {
    if (id == metricId) return version;
  }
  return 0;
}

// An unknown id counts as measurable, because only the listed ones are excluded.
bool IsMeasurable(std::string_view metricId) { return std::ranges::count(UnmeasurableMetrics, metricId) == 0; }

bool IsGraphable(std::string_view metricId) {
  return std::ranges::count(SupportedMetrics, metricId) > 0 && IsMeasurable(metricId);
}

bool IsPartOfMeasure(std::string_view metricId) { return std::ranges::count(PartMetrics, metricId) > 0; }

std::string GetTitleKeyForMetricId(std::string_view metricId) { return KeyStem(metricId) + "_title"; }
std::string GetInfoKeyForMetricId(std::string_view metricId) { return KeyStem(metricId) + "_info"; }
std::string GetSubtitleKeyForMetricId(std::string_view metricId) { return KeyStem(metricId) + "_subtitle"; }

std::string GetShortLabelKeyForMetricId(std::string_view metricId) {
  const auto* shared = FindSharedTexts(metricId);
  // An entry without a short label key goes on to the rule below.
  if (shared && !shared->shortLabelKey.empty()) return std::string(shared->shortLabelKey);
  // Built from the id itself, not from its stem, so an id that borrows a title can still have a
  // short label of its own.
  const std::string key = std::string(metricId) + "_shortlabel";
  return LocalizationManager::ContainsKey(key) ? key : GetTitleKeyForMetricId(metricId);
}

std::string GetTitleForMetricId(std::string_view metricId) {
  return LocalizationManager::GetLocalizedStringForKey(GetTitleKeyForMetricId(metricId));
}

std::string GetInfoForMetricId(std::string_view metricId) {
  return LocalizationManager::GetLocalizedStringForKey(GetInfoKeyForMetricId(metricId));
}

}  // namespace orvessa::missions::MetricsHelper
