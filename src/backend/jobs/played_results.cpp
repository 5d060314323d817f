/*
 * Turns stored documents into the plain values that the statistics count with. The small readers
 * at the top look up one field by path and fall back to a default when it is missing or of another
 * kind, so that one odd field does not cost the whole result. `ReadPlayedResult` builds a result
 * from them, and `FindPlayedResults` runs it over a player's stored results in a stretch of time
 * and sorts what it gives. `SkillIndex::Load` reads the skills database with the same readers,
 * while `FitOverUnitInterval` is plain arithmetic on its argument.
 */
#include "backend/jobs/played_results.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "backend/workspace.h"
#include "platform/cloud/model/path.h"
#include "platform/core/log.h"

namespace orvessa::backend {
namespace {

// Bits of the stored `flags` number, tested with `&`: a value of 3 has both set.
constexpr std::int64_t kInSession = 1, kPlayedAsGuest = 2;

// A missing field and an empty text look the same to the callers.
std::string Text(const cloud::Map& fields, std::string_view path) {
  const cloud::Value* value = cloud::FindField(fields, path);
  const auto* text = value ? value->TryGet<std::string>() : nullptr;
  return text ? *text : std::string();
}

double Number(const cloud::Map& fields, std::string_view path) {
  const cloud::Value* value = cloud::FindField(fields, path);
  if (!value) return 0;
  // NaN and infinity become 0 here, as `std::clamp` and `std::lround` further on would not make a
  // usable number of NaN.
  if (const auto* real = value->TryGet<double>()) return std::isfinite(*real) ? *real : 0;
  if (const auto* whole = value->TryGet<std::int64_t>()) return static_cast<double>(*whole);
  return 0;
}

/// Handedness is stored by name; older results stored its number.
std::string Handedness(const cloud::Map& fields) {
  const cloud::Value* value = cloud::FindField(fields, "level.handedness");
  if (!value) return "None";
  if (const auto* number = value->TryGet<std::int64_t>())
    return *number == 1 ? "Left" : *number == 2 ? "Right" : "None";
  // The number may also have been stored as text, so "2" gives "Right" just as 2 does.
  const std::string name = value->TryGet<std::string>() ? value->AsString() : "";
  return name == "Left" || name == "1" ? "Left" : name == "Right" || name == "2" ? "Right" : "None";
}

std::vector<std::string> Texts(const cloud::Value* list) {
  std::vector<std::string> texts;
  if (const auto* items = list ? list->TryGet<cloud::Array>() : nullptr) {
    for (const cloud::Value& item : *items) {
      if (const auto* text = item.TryGet<std::string>()) texts.push_back(*text);
    }
  }
  return texts;
}

// Flags that are missing or not a whole number read as none set, so such a play is not taken for a
// guest's.
std::int64_t Flags(const cloud::Map& fields) {
  const cloud::Value* flags = cloud::FindField(fields, "flags");
  return flags && flags->TryGet<std::int64_t>() ? flags->AsInt() : 0;
}

}  // namespace

SkillIndex SkillIndex::Load(const std::string& json) {
  SkillIndex index;
  try {
    const cloud::Value database = cloud::ParseJson(json);
    const cloud::Value* skills = cloud::FindField(database.AsMap(), "skills");
    for (const cloud::Value& entry : skills ? skills->AsArray() : cloud::Array()) {
      const cloud::Map& skill = entry.AsMap();
      index.skills.push_back({.id = Text(skill, "id"),
                              .gameModes = Texts(cloud::FindField(skill, "game_modes")),
                              .metrics = Texts(cloud::FindField(skill, "metrics"))});
    }
    const cloud::Value* metrics = cloud::FindField(database.AsMap(), "metrics");
    for (const cloud::Value& entry : metrics ? metrics->AsArray() : cloud::Array()) {
      if (std::string id = Text(entry.AsMap(), "id"); !id.empty()) index.metrics.insert(std::move(id));
    }
  } catch (const cloud::ConversionError& error) {
    Log::Warn("Backend: the skills database cannot be read, so no play time is counted by skill: {}", error.what());
    // A fault may come halfway through the lists, so what was read before it is dropped too. With
    // `metrics` empty, `Describes` then accepts any metric id.
    index.skills.clear();
    index.metrics.clear();
  }
  return index;
}

// Lets a caller tell a guest's play, which is left out on purpose, from a result that
// `ReadPlayedResult` refused for want of a level or time.
bool PlayedAsGuest(const cloud::Map& fields) { return (Flags(fields) & kPlayedAsGuest) != 0; }

std::optional<PlayedResult> ReadPlayedResult(const cloud::Map& fields) {
  const cloud::Value* finished = cloud::FindField(fields, "finishedAt");
  const std::int64_t bits = Flags(fields);
  PlayedResult result{.levelId = Text(fields, "level.levelId")};
  // The kind of `finishedAt` is checked here, before `AsTime` is called on it below.
  if (result.levelId.empty() || !finished || !finished->TryGet<DateTime>() || (bits & kPlayedAsGuest) != 0) {
    return std::nullopt;
  }
  result.finishedAt = finished->AsTime().ToUtc();
  result.gameId = Text(fields, "level.gameId");
  result.modeId = Text(fields, "level.modeId");
  result.handedness = Handedness(fields);
  // Rounded, then held to 1 to 5: 3.5 gives 4, 9 gives 5, and a missing difficulty, read as 0,
  // gives 1.
  result.difficulty = std::clamp(static_cast<int>(std::lround(Number(fields, "level.difficulty"))), 1, 5);
  const std::string status = Text(fields, "status");
  // Any other status, a missing one included, counts as cancelled.
  result.outcome = status == "Success"  ? PlayedResult::Outcome::Succeeded
                   : status == "Failed" ? PlayedResult::Outcome::Failed
                                        : PlayedResult::Outcome::Cancelled;
  result.seconds = std::max(Number(fields, "playtime"), 0.0);
  // Clamped before the cast, since casting a double that an `int` cannot hold is undefined. The
  // cast drops the fraction: 87.9 gives 87.
  result.score = static_cast<int>(std::clamp(Number(fields, "score"), -1e9, 1e9));
  const cloud::Value* inSession = cloud::FindField(fields, "inSession");
  // Either mark is enough: the bit in `flags` or a true `inSession` field.
  result.inSession = (bits & kInSession) != 0 || (inSession && inSession->TryGet<bool>() && inSession->AsBool());
  if (const cloud::Value* metrics = cloud::FindField(fields, "metrics"); metrics && metrics->TryGet<cloud::Array>()) {
    for (const cloud::Value& item : metrics->AsArray()) {
      const auto* metric = item.TryGet<cloud::Map>();
      if (!metric) continue;
      const cloud::Value* id = cloud::FindField(*metric, "metricId");
      const auto* name = id ? id->TryGet<std::string>() : nullptr;
      if (!name || name->empty()) continue;
      const cloud::Value* score = cloud::FindField(*metric, "score");
      // A score of another kind skips this metric alone. One that is not finite is skipped below
      // and leaves an earlier score of the same id in place.
      if (!score || (!score->TryGet<double>() && !score->TryGet<std::int64_t>())) continue;
      // A metric that comes again takes the later score; its id is copied once.
      if (const double value = score->AsDouble(); std::isfinite(value))
        result.metricScores.insert_or_assign(*name, value);
    }
  }
  return result;
}

std::vector<PlayedResult> FindPlayedResults(const Workspace& workspace, std::string_view player, DateTime since,
                                            DateTime until) {
  std::vector<std::pair<std::int64_t, PlayedResult>> results;
  // The start is included and the end is not, so stretches that meet at a moment never both give
  // the same result.
  const cloud::Selection selection{.collection = cloud::JoinPath(player, "LevelResultLogs"),
                                   .filters = {{"finishedAt", cloud::Comparison::GreaterOrEqual, since},
                                               {"finishedAt", cloud::Comparison::Less, until}},
                                   .orderBy = "finishedAt"};
  // A stored result is mostly what the result screen showed; only these fields are read.
  const auto wanted = [](std::string_view name) {
    // These must cover the first part of every path that `ReadPlayedResult` looks up. A field read
    // there but not named here would seem missing, without any error.
    return name == "level" || name == "finishedAt" || name == "flags" || name == "status" || name == "playtime" ||
           name == "score" || name == "inSession" || name == "metrics";
  };
  for (const cloud::EncodedDocument& document : workspace.FindEncoded(selection)) {
    // Caught for each document, so that one damaged result leaves the others counted.
    try {
      if (auto result = ReadPlayedResult(cloud::DecodeSomeFields(document.fields, wanted))) {
        // `ReadPlayedResult` sees only the fields, so the path is filled in here.
        result->path = document.path;
        results.emplace_back(document.sequence, std::move(*result));
      }
    } catch (const cloud::ConversionError& error) {
      Log::Warn("Backend: {} cannot be read, so it counts in no statistics: {}", document.path, error.what());
    }
  }
  // Results that finished at the same time in the order in which they were stored.
  std::ranges::stable_sort(results, [](const auto& a, const auto& b) {
    return std::tie(a.second.finishedAt, a.first) < std::tie(b.second.finishedAt, b.first);
  });
  std::vector<PlayedResult> sorted;
  sorted.reserve(results.size());
  for (auto& [sequence, result] : results) sorted.push_back(std::move(result));
  return sorted;
}

Trend FitOverUnitInterval(const std::vector<double>& values) {
  const auto n = static_cast<double>(values.size());
  // Returns before x is worked out, which for a single value would divide 0 by 0.
  if (values.size() < 2) return {.intercept = values.empty() ? 0 : values[0]};
  double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0, sumYY = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double x = static_cast<double>(i) / (n - 1), y = values[i];
    sumX += x, sumY += y, sumXX += x * x, sumXY += x * y, sumYY += y * y;
  }
  const double b = n * sumXY - sumX * sumY, c = n * sumXX - sumX * sumX, spread = n * sumYY - sumY * sumY;
  Trend trend{.slope = b / c};
  trend.intercept = sumY / n - sumX / n * trend.slope;
  // When all values are equal the spread is 0, or a little off it by rounding; the test keeps a
  // zero or negative one out of the division.
  trend.r2 = spread > 0 ? b * b / (spread * c) : 0;
  return trend;
}

}  // namespace orvessa::backend
