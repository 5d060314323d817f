/*
 * Keeps a scorer's version and text keys in step with its id, and turns its score into a card and
 * a record. SetId fills the fields that both outputs read, so it has to run before either.
 */
#include "missions/metrics/scorers/base_metrics_scorer.h"

#include "level/results/result_screen_configuration.h"
#include "missions/metrics/scorers/raw_data.h"

namespace orvessa::missions {

void DescribedScorer::SetId(std::string id, bool updateDescription) {
  id_ = std::move(id);
  version_ = MetricsHelper::GetVersion(id_);
  if (!updateDescription) return;
  titleKey_ = MetricsHelper::GetTitleKeyForMetricId(id_);
  subtitleKey_ = MetricsHelper::GetSubtitleKeyForMetricId(id_);
  infoKey_ = MetricsHelper::GetInfoKeyForMetricId(id_);
  // A label that is already set survives a change of id, while the title, subtitle and info keys
  // are replaced.
  if (shortLabelKey_.empty()) shortLabelKey_ = MetricsHelper::GetShortLabelKeyForMetricId(id_);
}

bool DescribedScorer::ShowsNotEnoughData(const Layout& layoutConfig) const {
  return !HasData() || layoutConfig.value_or(defaultLayoutConfig_).levelOfDetail == LevelOfDetail::NotEnoughData;
}

void DescribedScorer::ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig) const {
  if (ShowsNotEnoughData(layoutConfig)) {
    config.AddNotEnoughDataResult(titleKey_, subtitleKey_, infoKey_);
  } else {
    config.AddPercentageResult(titleKey_, subtitleKey_, infoKey_, GetScore());
  }
}

std::vector<level::MetricLog> DescribedScorer::ToMetricLogs() const {
  if (!HasData()) return {};
  return {{id_, GetRawScore(), GetScore(), version_, GetRawDataForLogs()}};
}

std::optional<cloud::Map> DescribedScorer::GetRawDataForLogs() const {
  // Raw data is optional: the cast yields null for a scorer that does not also derive from
  // HasSerializableRawData.
  const auto* source = dynamic_cast<const HasSerializableRawData*>(this);
  return source ? source->GetSerializedRawData() : std::nullopt;
}

}  // namespace orvessa::missions
