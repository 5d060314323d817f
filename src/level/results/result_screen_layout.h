#pragma once

#include <memory>
#include <optional>

namespace orvessa::missions {
class IMetricsScorer;
}

namespace orvessa::level {

enum class LevelOfDetail { Default, Sparse, Detailed, NotEnoughData };

/// How a scorer is asked to show itself.
struct ResultScreenLayoutConfig {
  LevelOfDetail levelOfDetail = LevelOfDetail::Default;
};

struct ResultScreenScorerWithLayout {
  std::shared_ptr<const missions::IMetricsScorer> Scorer;
  std::optional<ResultScreenLayoutConfig> LayoutConfig;
};

}  // namespace orvessa::level
