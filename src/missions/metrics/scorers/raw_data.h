#pragma once

#include <optional>

#include "missions/metrics/base/metric_bucket.h"
#include "platform/cloud/value.h"

namespace orvessa::missions {

/// What a metric record keeps beside its scores, so that they can be checked later.
using RawDataMap = cloud::Map;

template <class R>
class HasRawData {
 public:
  virtual ~HasRawData() = default;
  virtual R GetRawData(MetricBucket bucket = MetricBucket::Global) const = 0;
};

class HasSerializableRawData {
 public:
  static constexpr char Config[] = "config";  ///< The parameters that the scorer was built with.
  static constexpr char LowCutoff[] = "lowCutoff";
  static constexpr char HighCutoff[] = "highCutoff";
  static constexpr char TimeKey[] = "time";
  static constexpr char IdKey[] = "id";
  static constexpr char CountKey[] = "cnt";
  static constexpr char WeightKey[] = "weight";
  static constexpr char SubScoresKey[] = "subScores";
  static constexpr char DataKey[] = "data";
  static constexpr char AvgKey[] = "avg";
  static constexpr char MaxKey[] = "max";
  static constexpr char GoodKey[] = "good";
  static constexpr char TotalKey[] = "total";
  static constexpr char BadKey[] = "bad";
  static constexpr char ScoreKey[] = "score";
  static constexpr char RawScoreKey[] = "rawscore";

  virtual ~HasSerializableRawData() = default;
  /// Of the whole run.
  virtual std::optional<RawDataMap> GetSerializedRawData() const = 0;
};
using RawKeys = HasSerializableRawData;

}  // namespace orvessa::missions
