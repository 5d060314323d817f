#pragma once

#include <optional>

#include "platform/scene/ref.h"

namespace orvessa::level {

/// What the end-of-level panel needs of the level's script. The requirement that shows the analytics result screen
/// implements it; it is found in the scene, also on an inactive object.
class AnalyticsResultSource {
 public:
  virtual ~AnalyticsResultSource() = default;

  /// The level's; empty when it has none.
  static Ref<AnalyticsResultSource> Find();
  /// Whether the user's role gets a button for the result screen.
  static bool IsOffered();

  /// Opens the result screen on this play's figures.
  virtual void OnShowAnalyticsScore() = 0;
  /// The metric gatherer's average, 0..1; none without a gatherer.
  virtual std::optional<float> AveragePerformance() const = 0;
};

}  // namespace orvessa::level
