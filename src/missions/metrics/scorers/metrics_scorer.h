#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/results/metric_log.h"
#include "level/results/result_screen_layout.h"
#include "missions/metrics/base/metric_bucket.h"

namespace orvessa::level {
class ResultScreenConfiguration;
}

namespace orvessa::missions {

using level::LevelOfDetail;
using Layout = std::optional<level::ResultScreenLayoutConfig>;
using ScorerPtr = std::shared_ptr<const IMetricsScorer>;

/// Turns metrics into a raw score, in their own unit, and a score that is meant to lie in 0..1. It holds no data: every
/// query reads the metrics anew, so they must outlive it. Scorers are small values; `Share` gives one to keep.
class IMetricsScorer {
 public:
  virtual ~IMetricsScorer() = default;
  /// A copy, of the same class.
  virtual ScorerPtr Share() const = 0;

  virtual const std::string& Id() const = 0;
  /// Localization keys; empty for none.
  virtual std::string GetMetricTitleKey() const { return {}; }
  virtual std::string GetMetricShortLabelKey() const { return {}; }
  virtual std::string GetMetricSubtitleKey() const { return {}; }
  virtual std::string GetMetricInfoKey() const { return {}; }

  virtual float GetRawScore(MetricBucket bucket = MetricBucket::Global) const = 0;
  virtual float GetScore(MetricBucket bucket = MetricBucket::Global) const = 0;
  virtual bool HasData(MetricBucket bucket = MetricBucket::Global) const = 0;

  /// Adds its card. No layout means the scorer's default one.
  virtual void ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig = {}) const = 0;
  /// The records to store: those of its parts, if it has any, then its own.
  virtual std::vector<level::MetricLog> ToMetricLogs() const = 0;

  level::ResultScreenScorerWithLayout WithLayout(Layout layoutConfig = {}) const { return {Share(), layoutConfig}; }
  level::ResultScreenScorerWithLayout WithLayout(LevelOfDetail levelOfDetail) const {
    return WithLayout(level::ResultScreenLayoutConfig{levelOfDetail});
  }
  /// Without sufficient data the card says so, and no record is stored.
  level::ResultScreenScorerWithLayout WithSufficientData(bool sufficientData,
                                                         LevelOfDetail levelOfDetail = LevelOfDetail::Default) const {
    return WithLayout(sufficientData ? levelOfDetail : LevelOfDetail::NotEnoughData);
  }
};

}  // namespace orvessa::missions
