#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "platform/core/number_text.h"

namespace orvessa::input {

/// One row of the development overlay.
struct DebugMetric {
  std::string label, value;

  DebugMetric(std::string label, std::string value) : label(std::move(label)), value(std::move(value)) {}
  /// A flag shows as "1" or "0".
  DebugMetric(std::string label, std::integral auto value) : DebugMetric(std::move(label), std::to_string(+value)) {}
  DebugMetric(std::string label, std::floating_point auto value) : DebugMetric(std::move(label), FixedText(value, 2)) {}
};

/// A component that lists rows on the development overlay.
class DebugDataProvider {
 public:
  virtual std::vector<DebugMetric> GetDebugMetrics() = 0;

 protected:
  ~DebugDataProvider() = default;
};

}  // namespace orvessa::input
