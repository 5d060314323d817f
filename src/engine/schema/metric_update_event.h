#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/messages/fwd.h"
#include "engine/wire/containers.h"

namespace orvessa::engine {

/// The value of a metric. Pointers lead into the event; only the Measurement one may be null.
using AnyMetricValue =
    std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, const Measurement*,
                 const std::vector<bool>*, const std::vector<std::int32_t>*, const std::vector<std::int64_t>*,
                 const std::vector<float>*, const std::vector<double>*, const std::vector<std::string>*,
                 const std::vector<Measurement>*>;

/// A new value of a named metric, whatever its type.
class MetricUpdateEvent {
 public:
  virtual const std::string& MetricId() const = 0;
  virtual AnyMetricValue MetricValue() const = 0;

 protected:
  ~MetricUpdateEvent() = default;

  template <class T>
  static AnyMetricValue Wrap(const T& value) {
    return value;
  }
  template <class T>
  static AnyMetricValue Wrap(const std::vector<T>& list) {
    return &list;
  }
  template <class T>
  static AnyMetricValue Wrap(const SubMessage<T>& message) {
    return message.Get();
  }
};

}  // namespace orvessa::engine
