/*
 * Samples keyed curves and colour gradients: a binary search finds the first key later than the
 * given time, and that key is blended with the one before it. The curve's search relies on AddKey
 * keeping its keys sorted. A gradient's stops are searched as they stand, so whoever fills them
 * must keep their order.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace orvessa {

Curve::Curve(std::initializer_list<Key> keys) {
  for (const Key& key : keys) AddKey(key);
}

Curve Curve::Linear(std::initializer_list<Key> keys) {
  Curve curve(keys);
  for (size_t i = 1; i < curve.keys_.size(); ++i) {
    Key &from = curve.keys_[i - 1], &to = curve.keys_[i];
    // Keys that share a time form a jump, and their slopes stay as given.
    if (to.time > from.time) from.outSlope = to.inSlope = (to.value - from.value) / (to.time - from.time);
  }
  return curve;
}

// A key goes after existing ones of equal time, so at exactly that time the last one added wins.
void Curve::AddKey(Key key) { keys_.insert(std::ranges::upper_bound(keys_, key.time, {}, &Key::time), key); }

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;

  const Key &from = *(next - 1), &to = *next;
  // The span is never zero, because the search makes next->time greater than from.time.
  const float span = to.time - from.time, t = (time - from.time) / span;
  // With flat slopes the second term vanishes. For keys (0, 0) and (2, 4) with slopes of 2, time
  // 0.5 gives 0.625 + 0.375 = 1, on the straight line.
  return SmoothStep(from.value, to.value, t) + span * t * (1 - t) * ((1 - t) * from.outSlope - t * to.inSlope);
}

Color Gradient::Evaluate(float time) const {
  if (stops.empty()) return Color::White();
  const auto next = std::ranges::upper_bound(stops, time, {}, &Stop::time);
  if (next == stops.begin()) return stops.front().color;
  if (next == stops.end()) return stops.back().color;

  const Stop& from = *(next - 1);
  return Lerp(from.color, next->color, InverseLerp(from.time, next->time, time));
}

}  // namespace orvessa
