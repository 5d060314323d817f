#pragma once

namespace orvessa::missions {

/// How the player is doing just now. Not numbered like the buckets.
enum class MetricMode { Default = 0, Relaxed = 1, Stressed = 2 };

/// Selects a part of a metric's data: the whole run, the run in one mode, or its last seconds.
struct MetricBucket {
  static constexpr int StandardBucketCount = 3;
  static const MetricBucket Null, Global, Stressed, Relaxed;

  int Index = 0;  ///< A fixed bucket's slot; a timed bucket's seconds.
  bool IsFixed = false;

  static constexpr MetricBucket TimedBucket(int seconds) { return {seconds, false}; }
  /// The fixed bucket of that slot; `Global` for a slot that does not exist.
  static constexpr MetricBucket FromIndex(int index) { return {index == 1 || index == 2 ? index : 0, true}; }

  constexpr bool IsDynamic() const { return !IsFixed; }
  constexpr explicit operator int() const { return Index; }
  constexpr bool operator==(const MetricBucket&) const = default;
};

inline constexpr MetricBucket MetricBucket::Null{0, false};
inline constexpr MetricBucket MetricBucket::Global{0, true};
inline constexpr MetricBucket MetricBucket::Stressed{1, true};
inline constexpr MetricBucket MetricBucket::Relaxed{2, true};

}  // namespace orvessa::missions
