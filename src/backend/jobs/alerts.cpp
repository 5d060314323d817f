/*
 * Works out from a player's insights the whole set of alerts that should stand now, then compares
 * it with the stored ones and writes only the difference. The two sets meet by document id, which
 * for level alerts is built from the rule, level, metric and handedness, so the same finding lands
 * on the same document each time. Stored alerts that follow the insights are deleted once the new
 * set lacks them; others, such as streaks, stay.
 */
#include "backend/jobs/alerts.h"

#include <array>
#include <cmath>
#include <set>

#include "backend/workspace.h"
#include "platform/cloud/model/path.h"

namespace orvessa::backend {
namespace {

// In rising order, as `UpdateAlerts` stops at the first one not reached: a streak of 8 gives
// "streak_3" and "streak_7".
constexpr std::array kStreakMilestones{3, 7, 14, 30};
/// Prefixes of the alerts that follow the insights, and go once their rule no longer holds.
constexpr std::array<std::string_view, 2> kFollowingPrefixes{"low_", "improved_"};

cloud::Map Text(std::string key, cloud::Array parameters = {}) {
  return {{"key", std::move(key)}, {"parameters", std::move(parameters)}};
}

cloud::Map Parameter(std::string key, cloud::Value value, bool localized) {
  return {{"key", std::move(key)}, {"value", ToString(value)}, {"localized", localized}};
}

cloud::Map Suggestion(const std::string& action) {
  return {{"title", Text(action + "_title")}, {"description", Text(action + "_info")}};
}

/// Level and metric ids come from devices: in a document id they keep only letters, digits, '-' and '_'.
std::string IdPart(std::string_view text) {
  // A slash would split the id into more path names, so "a/b" becomes "a_b".
  std::string part;
  for (const char c : text.substr(0, 60)) {
    // `std::isalnum` is undefined for a negative `char`, hence the cast.
    part += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  }
  return part;
}

const cloud::Map& MapAt(const cloud::Map& fields, std::string_view path) {
  // Static because a reference to it is returned; other results point into `fields`, which must
  // outlive them.
  static const cloud::Map kEmpty;
  const cloud::Value* value = cloud::FindField(fields, path);
  const auto* map = value ? value->TryGet<cloud::Map>() : nullptr;
  return map ? *map : kEmpty;
}

// `report` and `action` are stems that "_title" and "_info" are added to; `group` is the key under
// "referencedLevelData". `prefix` must also be in `kFollowingPrefixes`, or the rule's alerts would
// never be deleted.
struct Rule {
  std::string_view prefix, type, report, action, group;
};

/// One alert for each level, handedness and metric of an insights map ("toImprove" or "topImprovement").
void AddLevelAlerts(std::map<std::string, cloud::Map>& alerts, const cloud::Map& levels, const Rule& rule) {
  for (const auto& [levelId, entries] : levels) {
    const auto* list = entries.TryGet<cloud::Array>();
    for (const cloud::Value& item : list ? *list : cloud::Array()) {
      const cloud::Map& entry = item.AsMap();
      // Entries must hold "handedness" and "count", which are read without a check; the metrics
      // may be missing.
      const std::string handedness = ToString(*cloud::FindField(entry, "handedness"));
      for (const auto& [metricId, metric] : MapAt(entry, "metrics")) {
        const cloud::Value* ratio = cloud::FindField(metric.AsMap(), "belowThreshRatio");
        const cloud::Value* slope = cloud::FindField(metric.AsMap(), "slope");
        // The ratio wins where both are there: 0.427 becomes 43 percent. With neither it is 0.
        const double percent = std::round(100 * (ratio ? ratio->AsDouble() : slope ? slope->AsDouble() : 0));
        cloud::Array parameters{Parameter("level", levelId + "_name", false),
                                Parameter("metric", metricId + "_title", false),
                                Parameter("percent", static_cast<std::int64_t>(percent), true)};
        const cloud::Map levelData{{"levelId", levelId},
                                   {"count", *cloud::FindField(entry, "count")},
                                   {"difficulty", 0.0},
                                   {"handedness", handedness}};
        // For example "low_reach_speed_Left"; a repeated id replaces the earlier alert.
        alerts[fmt::format("{}{}_{}_{}", rule.prefix, IdPart(levelId), IdPart(metricId), IdPart(handedness))] = {
            {"type", std::string(rule.type)},
            {"title", Text(std::string(rule.report) + "_title")},
            {"body", cloud::Array{Text(std::string(rule.report) + "_info", std::move(parameters))}},
            {"suggestions", cloud::Array{Suggestion(std::string(rule.action))}},
            {"referencedLevels", cloud::Array{levelId}},
            {"referencedLevelData", cloud::Map{{std::string(rule.group), cloud::Array{levelData}}}},
        };
      }
    }
  }
}

}  // namespace

void UpdateAlerts(Workspace& workspace, std::string_view player, const cloud::Map& insights) {
  std::map<std::string, cloud::Map> alerts;
  const cloud::Value* streak = cloud::FindField(insights, "streak");
  for (const int days : kStreakMilestones) {
    if (!streak || streak->AsInt() < days) break;
    alerts[fmt::format("streak_{}", days)] = {
        {"type", "Achievement"},
        {"title", Text("alert_streak_title")},
        {"body", cloud::Array{Text("alert_streak_info", {Parameter("days", days, true)})}},
        {"suggestions", cloud::Array{Suggestion("action_keep_going")}},
        {"referencedLevels", cloud::Array()},
        {"referencedLevelData", cloud::Map()},
    };
  }
  AddLevelAlerts(alerts, MapAt(insights, "toImprove"),
                 {"low_", "Alert", "alert_metric_low", "action_easier_level", "toImprove"});
  AddLevelAlerts(alerts, MapAt(insights, "topImprovement"),
                 {"improved_", "Insight", "alert_metric_improved", "action_harder_level", "topImprovement"});
  // Scores that rise but still mostly fall short call for practice, not for a harder level.
  std::erase_if(alerts, [&](const auto& alert) {
    // "improved_" has 9 characters, so "improved_reach_speed_Left" is looked up as
    // "low_reach_speed_Left". Only "improved_" alerts are erased, so the order of erasing does not
    // matter. This must run before the comparison below, so that a stored one is deleted too.
    return alert.first.starts_with("improved_") && alerts.contains("low_" + alert.first.substr(9));
  });

  const std::string collection = cloud::JoinPath(player, "Alerts");
  for (cloud::StoredDocument& stored : workspace.Find({.collection = collection})) {
    const std::string id(cloud::LastName(stored.path));
    const bool follows =
        std::ranges::any_of(kFollowingPrefixes, [&](std::string_view prefix) { return id.starts_with(prefix); });
    const auto alert = alerts.find(id);
    if (alert == alerts.end()) {
      if (follows) workspace.DeleteTree(stored.path);
    } else if (alert->second == stored.fields) {
      alerts.erase(alert);  // As it is stored.
    }
  }
  // Those left are new or changed; alerts already stored as they should be are not written again.
  for (auto& [id, fields] : alerts) workspace.Set(cloud::JoinPath(collection, id), std::move(fields));
}

}  // namespace orvessa::backend
