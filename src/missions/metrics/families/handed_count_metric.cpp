/*
 * Tests each value against its side's predicate and raises that side's count on a match. The
 * verdict is kept until the side's next value, and the frame update adds matching time by it in
 * between.
 */
#include "missions/metrics/families/handed_count_metric.h"

namespace orvessa::missions {
namespace {

// A side without a definition yields no name, so it is never fed and OnValue can dereference the
// definition unchecked.
std::optional<std::string> NameOf(const std::optional<HandedCountMetric::MetricDefinition>& definition) {
  return definition ? std::optional(definition->MetricName) : std::nullopt;
}

}  // namespace

void HandedCountMetricData::DoFoldIn(const HandedCountMetricData& other) {
  timeAll += other.timeAll;
  timeAny += other.timeAny;
  timeNone += other.timeNone;
  for (const Handedness side : kBothSides) {
    GetHanded(side).count += other.GetHanded(side).count;
    GetHanded(side).timeMatching += other.GetHanded(side).timeMatching;
  }
}

// Bases are initialised first, so the names are copied out before the config is moved away.
HandedCountMetric::HandedCountMetric(MetricConfig config)
    : HandedMetric({{NameOf(config.LeftMetric), NameOf(config.RightMetric)}}), config_(std::move(config)) {}

void HandedCountMetric::Inc(Handedness side, int increment) {
  UpdateData([=](Data& data) { data.GetHanded(side).count += increment; });
}

int HandedCountMetric::GetCount(MetricBucket bucket) const {
  const Data& data = GetData(bucket);
  return data.left.count + data.right.count;
}

void HandedCountMetric::OnValue(Handedness side, float value) {
  const auto& definition = side == Handedness::Left ? config_.LeftMetric : config_.RightMetric;
  isMatching_.GetHanded(side) = definition->Predicate(value);
  if (isMatching_.GetHanded(side)) Inc(side);
}

}  // namespace orvessa::missions
