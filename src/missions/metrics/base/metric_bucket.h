#pragma once

#include <algorithm>
#include <span>
#include <vector>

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

/// For metrics that keep a list and no steps: all of it or, for a timed bucket, so many last entries for each second.
template <class T>
std::span<const T> LastEntries(const std::vector<T>& entries, MetricBucket bucket, int perSecond = 1) {
  if (bucket.IsFixed) return entries;
  return std::span(entries).last(std::min<size_t>(entries.size(), std::max(0, bucket.Index * perSecond)));
}

}  // namespace orvessa::missions
