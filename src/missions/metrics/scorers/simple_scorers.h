/*
 * Builds scorers from callables, so that a metric can be scored without a class of its own. The
 * base template forwards each query to a stored function, and its setters return the derived type,
 * which lets calls be chained while a scorer is built. The raw variant adds a gatherer, which
 * produces typed data for a bucket, and a serializer, which turns that data into the map kept with
 * the record. Results are not cached, so whatever the functions capture must live as long as the
 * scorer and its copies.
 */
#pragma once

#include <functional>

#include "missions/metrics/scorers/base_metrics_scorer.h"
#include "missions/metrics/scorers/raw_data.h"

namespace orvessa::missions {

using ScoreFunction = std::function<float(MetricBucket)>;

/// A scorer made of functions. Nothing is clamped: the functions decide the range.
template <class T>
class SimpleMetricsScorerBase : public BaseMetricsScorer<T> {
 public:
  using HasDataFunction = std::function<bool(MetricBucket)>;
  using CardFunction =
      std::function<void(const IMetricsScorer&, level::ResultScreenConfiguration&, level::ResultScreenLayoutConfig)>;

  /// One function gives both scores.
  SimpleMetricsScorerBase(std::string id, ScoreFunction scorer)
      : SimpleMetricsScorerBase(std::move(id), scorer, scorer) {}
  // An empty raw function falls back to a copy of the score function. That copy is taken before
  // `scorer` is moved from, because members are initialized in the order of their declaration.
  SimpleMetricsScorerBase(std::string id, ScoreFunction rawScorer, ScoreFunction scorer, HasDataFunction hasData = {})
      : BaseMetricsScorer<T>(std::move(id)),
        rawScorer_(rawScorer ? std::move(rawScorer) : scorer),
        scorer_(std::move(scorer)),
        hasDataProvider_(std::move(hasData)) {}

  /// Without one, it always has data.
  T& WithHasData(HasDataFunction hasData) { return this->Set(hasDataProvider_, std::move(hasData)); }
  /// Adds the card in place of the plain percentage. It is not asked when there is not enough data.
  T& WithResultScreenConfiguration(CardFunction addCard) { return this->Set(addCard_, std::move(addCard)); }

  // An empty function would throw std::bad_function_call here, so the constructor needs at least a
  // usable `scorer`.
  float GetRawScore(MetricBucket bucket = MetricBucket::Global) const final { return rawScorer_(bucket); }
  float GetScore(MetricBucket bucket = MetricBucket::Global) const final { return scorer_(bucket); }
  bool HasData(MetricBucket bucket = MetricBucket::Global) const final {
    return !hasDataProvider_ || hasDataProvider_(bucket);
  }

  // The layout is settled first, so the card function gets a concrete one and need not know about
  // defaults. A layout that stands for too little data goes past the card function to the common
  // card, even when a function was set.
  void ConfigureResultScreen(level::ResultScreenConfiguration& config, Layout layoutConfig = {}) const final {
    const auto layout = layoutConfig.value_or(this->defaultLayoutConfig_);
    if (addCard_ && !this->ShowsNotEnoughData(layout)) return addCard_(*this, config, layout);
    DescribedScorer::ConfigureResultScreen(config, layout);
  }

 private:
  // Keep `rawScorer_` ahead of `scorer_`: the constructor's fallback reads the argument that
  // `scorer_` then moves from.
  ScoreFunction rawScorer_, scorer_;
  HasDataFunction hasDataProvider_;
  CardFunction addCard_;
};

class SimpleMetricsScorer final : public SimpleMetricsScorerBase<SimpleMetricsScorer> {
 public:
  using SimpleMetricsScorerBase::SimpleMetricsScorerBase;
};

/// Also stores raw data with its record. An `R` that is no raw-data map needs a serializer for that.
template <class R>
class SimpleMetricsScorerWithRaw final : public SimpleMetricsScorerBase<SimpleMetricsScorerWithRaw<R>>,
                                         public HasRawData<std::optional<R>>,
                                         public HasSerializableRawData {
 public:
  using SimpleMetricsScorerBase<SimpleMetricsScorerWithRaw>::SimpleMetricsScorerBase;

  // The gatherer runs again at every GetRawData call, so it should be cheap enough for that and
  // free of side effects.
  SimpleMetricsScorerWithRaw& WithRaw(std::function<R(MetricBucket)> gatherer) {
    return this->Set(rawDataGatherer_, std::move(gatherer));
  }
  SimpleMetricsScorerWithRaw& WithRawSerializer(std::function<RawDataMap(const R&)> serializer) {
    return this->Set(rawDataSerializer_, std::move(serializer));
  }

  // Empty means that no gatherer was set, not that the gatherer found nothing.
  std::optional<R> GetRawData(MetricBucket bucket = MetricBucket::Global) const override {
    return rawDataGatherer_ ? std::optional<R>(rawDataGatherer_(bucket)) : std::nullopt;
  }
  // Reads the Global bucket, the default of GetRawData. A serializer takes precedence even if `R`
  // is already a map; without one, a map is passed on as it is and another type yields nothing.
  // The choice by type is made at compile time, since returning another `R` as a map would not
  // compile.
  std::optional<RawDataMap> GetSerializedRawData() const override {
    const std::optional<R> raw = GetRawData();
    if (raw && rawDataSerializer_) return rawDataSerializer_(*raw);
    if constexpr (std::same_as<R, RawDataMap>) return raw;
    return std::nullopt;
  }

 private:
  std::function<R(MetricBucket)> rawDataGatherer_;
  std::function<RawDataMap(const R&)> rawDataSerializer_;
};

using SimpleMetricsScorerWithDictionaryRaw = SimpleMetricsScorerWithRaw<RawDataMap>;

}  // namespace orvessa::missions
