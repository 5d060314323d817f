#pragma once

#include "missions/metrics/metrics_helper.h"
#include "missions/metrics/scorers/metrics_scorer.h"

namespace orvessa::missions {

/// A scorer with the version and the texts that belong to its id. It shows as one percentage and stores one record.
/// Without data in the global bucket it shows the not-enough-data card and stores no record: the score that a scorer
/// gives for no data (often 1) is no measurement, and must not read as a perfect one.
class DescribedScorer : public IMetricsScorer {
 public:
  const std::string& Id() const final { return id_; }
  int Version() const { return version_; }
  std::string GetMetricTitleKey() const final { return titleKey_; }
  std::string GetMetricShortLabelKey() const final { return shortLabelKey_; }
  std::string GetMetricSubtitleKey() const final { return subtitleKey_; }
  std::string GetMetricInfoKey() const final { return infoKey_; }

  void ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig = {}) const override;
  std::vector<level::MetricLog> ToMetricLogs() const override;

 protected:
  explicit DescribedScorer(std::string id) { SetId(std::move(id), true); }

  void SetId(std::string id, bool updateDescription);
  /// Without data, or when the layout says so.
  bool ShowsNotEnoughData(const Layout& layoutConfig) const;
  virtual std::optional<cloud::Map> GetRawDataForLogs() const;

  std::string titleKey_, shortLabelKey_, subtitleKey_, infoKey_;
  level::ResultScreenLayoutConfig defaultLayoutConfig_;

 private:
  std::string id_;
  int version_ = 0;
};

/// Adds the options, which chain: each returns the scorer as its own class `T`.
template <class T>
class BaseMetricsScorer : public DescribedScorer {
 public:
  ScorerPtr Share() const final { return std::make_shared<T>(static_cast<const T&>(*this)); }

  /// Takes the id's version and, with `updateDescription`, its texts; a short label that is set already stays.
  T& WithId(std::string id, bool updateDescription = true) {
    SetId(std::move(id), updateDescription);
    return Self();
  }
  T& WithDefaultResultScreenLayout(level::ResultScreenLayoutConfig layout) { return Set(defaultLayoutConfig_, layout); }
  T& WithDefaultResultScreenLayout(LevelOfDetail lod) { return Set(defaultLayoutConfig_, {lod}); }
  /// Without a key, the one that belongs to the id.
  T& WithShortLabel(std::string key = {}) {
    return Set(shortLabelKey_, key.empty() ? MetricsHelper::GetShortLabelKeyForMetricId(Id()) : std::move(key));
  }
  T& WithTitle(std::string key) { return Set(titleKey_, std::move(key)); }
  T& WithSubtitle(std::string key) { return Set(subtitleKey_, std::move(key)); }
  T& WithInfoKey(std::string key) { return Set(infoKey_, std::move(key)); }

 protected:
  explicit BaseMetricsScorer(std::string id) : DescribedScorer(std::move(id)) {}

  T& Self() { return static_cast<T&>(*this); }
  template <class Option>
  T& Set(Option& option, std::type_identity_t<Option> value) {
    option = std::move(value);
    return Self();
  }
};

/// Stands in for a metric that could not be measured.
class NotEnoughDataScorer final : public BaseMetricsScorer<NotEnoughDataScorer> {
 public:
  explicit NotEnoughDataScorer(std::string id) : BaseMetricsScorer(std::move(id)) {}

  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const override { return -1; }
  float GetScore(MetricBucket bucket = MetricBucket::Global) const override { return -1; }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const override { return true; }
};

}  // namespace orvessa::missions
