/*
 * Checks what a level leaves behind: the stored result documents and the feedback cards in the
 * scene. The steps on results read the documents afresh, take the last one as the newest and
 * convert it to a LevelResultLog before they look at it. A check that fails throws
 * std::runtime_error with the value that was found, and nothing is kept from one step to the next.
 */
#include <algorithm>
#include <cmath>
#include <iostream>

#include "level/results/level_result_log.h"
#include "level/results/player_documents.h"
#include "main/drive/steps.h"
#include "missions/feedback/objective_feedback.h"
#include "platform/scene/scene.h"

namespace orvessa::main {
namespace {

using level::LevelResultLog;

// Limits a single read, and also counts the retries in ExpectResults.
constexpr int kWaitSeconds = 20;

// The arguments are evaluated even when the condition holds, so a complaint must not dereference
// something that exists only on failure.
template <class... Args>
void Require(bool condition, fmt::format_string<Args...> complaint, Args&&... args) {
  if (!condition) throw std::runtime_error(fmt::format(complaint, std::forward<Args>(args)...));
}

/// Of whoever plays, oldest first.
std::vector<cloud::DocumentSnapshot> ReadResults(Driver& driver) {
  // The ascending order is what lets the callers take documents.back() as the newest result.
  const auto read = level::PlayerCollection(LevelResultLog::kCollectionName).OrderBy("startedAt").Get();
  driver.RunUntil([&] { return read.IsDone(); }, kWaitSeconds);
  return read.Result().documents;
}

// Walks maps and arrays down to their doubles and builds the path on the way, so a complaint names
// the spot, as in "result.metrics[2].score". NaN and both infinities fail; values of other kinds
// pass.
void RequireFinite(const cloud::Value& value, const std::string& path) {
  if (const auto* number = value.TryGet<double>()) {
    Require(std::isfinite(*number), "{} is {}", path, *number);
  } else if (const auto* fields = value.TryGet<cloud::Map>()) {
    for (const auto& [name, field] : *fields) RequireFinite(field, path + "." + name);
  } else if (const auto* items = value.TryGet<cloud::Array>()) {
    for (size_t i = 0; i < items->size(); ++i) RequireFinite((*items)[i], fmt::format("{}[{}]", path, i));
  }
}

void Print(const LevelResultLog& result) {
  std::cout << fmt::format("{}: {}, {} of {} stars, score {} of {}, {:.1f} s\n", result.level.levelId,
                           EnumName(result.status), result.stars, result.level.starRating, result.score,
                           result.level.maxScore, result.playtime);
  for (const level::MetricLog& metric : result.metrics) {
    std::cout << fmt::format("  {}: {:.3f} (raw {:.3f})\n", metric.metricId, metric.score, metric.rawScore);
  }
}

void ExpectResults(Driver& driver, const ScriptStep& step) {
  const auto count = static_cast<size_t>(step.Number(0));
  auto documents = ReadResults(driver);
  // Waits only while there are too few documents. A surplus fails at once below, and a count of 0
  // is judged on the first read.
  for (int waited = 0; documents.size() < count && waited < kWaitSeconds; ++waited) {
    driver.RunFor(1);
    documents = ReadResults(driver);
  }
  Require(documents.size() == count, "{} results are stored", documents.size());
  if (count == 0) return;

  const auto result = documents.back().ConvertTo<LevelResultLog>();
  Print(result);
  // Looks at the raw fields, so a bad number also shows in a field that the conversion does not
  // use.
  RequireFinite(documents.back().Fields(), "result");
  Require(EnumName(result.status) == step.Text(1), "The newest result's status is {}", EnumName(result.status));

  const bool won = level::LevelFinishStatusExtensions::IsSuccess(result.status);
  // Without arguments, a won level rated 3 stars must have 1 to 3, and one that was not won
  // exactly 0. Arguments 2 and 3 replace the bounds.
  const double least = step.NumberOr(2, won ? 1 : 0), most = step.NumberOr(3, won ? result.level.starRating : 0);
  Require(result.stars >= least && result.stars <= most, "The newest result has {} stars", result.stars);
  Require(result.ToResultScreenConfiguration().WidgetConfigurations().size() ==
              result.resultScreenConfiguration.widgetConfigurations.size(),
          "A card of the newest result cannot be read back");
}

void ExpectMetric(Driver& driver, const ScriptStep& step, bool present = true) {
  const auto documents = ReadResults(driver);
  Require(!documents.empty(), "No result is stored");
  const auto result = documents.back().ConvertTo<LevelResultLog>();
  const auto metric = std::ranges::find(result.metrics, step.Text(0), &level::MetricLog::metricId);
  if (!present) {
    // A plain test instead of Require, which would evaluate metric->score even when the metric is
    // absent and the iterator is end().
    if (metric != result.metrics.end()) Require(false, "The newest result has it, scored {}", metric->score);
    return;
  }
  Require(metric != result.metrics.end(), "The newest result has no such metric");
  if (step.ArgumentCount() == 1) return;
  // The bounds are narrowed to float so that 0.7 matches a score of 0.7f, which widened to double
  // is about 0.69999999 and would fall below it.
  Require(metric->score >= static_cast<float>(step.Number(1)) && metric->score <= static_cast<float>(step.Number(2)),
          "Its score is {}", metric->score);
}

void ExpectCard(const ScriptStep& step) {
  const auto guideline = ParseEnum<input::GuidelineType>(step.Text(0));
  if (!guideline) throw FormatError("Unknown guideline");
  int shown = 0;
  for (const auto& card : Scene::FindAll<missions::ObjectiveFeedback>(Inactive::Include)) {
    if (card->guideline == guideline) shown += card->showCount;
  }
  // By default one showing is enough and there is no upper limit, as the count is then compared
  // with itself. Bounds of 0 and 0 demand that it was never shown.
  Require(shown >= step.NumberOr(1, 1) && shown <= step.NumberOr(2, shown), "It was shown {} times", shown);
}

}  // namespace

void AddResultSteps(Driver& driver) {
  driver.AddStep("expect-card", ExpectCard);
  driver.AddStep("expect-results", [&](const ScriptStep& step) { ExpectResults(driver, step); });
  driver.AddStep("expect-metric", [&](const ScriptStep& step) { ExpectMetric(driver, step); });
  driver.AddStep("expect-no-metric", [&](const ScriptStep& step) { ExpectMetric(driver, step, false); });
}

}  // namespace orvessa::main
