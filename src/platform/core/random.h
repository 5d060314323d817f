#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "platform/core/errors.h"
#include "platform/math/quaternion.h"

namespace orvessa {

/// A seeded sequence that is the same on every machine. Not for secrets.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0) : state_(seed) {}

  uint64_t Next();
  /// 0..1, both included.
  float Value();
  /// Excludes the top; gives `min` when the range is empty.
  int Range(int min, int maxExcluded);
  /// Includes the top.
  float Range(float min, float max) { return Lerp(min, max, Value()); }
  bool Chance(float probability) { return probability >= 1 || Value() < probability; }
  /// Normally distributed around 0 with deviation 1.
  float Gaussian();
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  Quaternion Rotation();

  /// Throws for an empty list.
  template <class List>
  decltype(auto) Pick(List& list) {
    return At(list, Range(0, static_cast<int>(std::size(list))));
  }
  template <class List>
  void Shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
  }

 private:
  uint64_t state_;
};

/// The main thread's source of chance for game logic, seeded by --seed. Looks and sounds (particles, scenery) keep a
/// RandomSource of their own, so that they cannot change a result.
RandomSource& Random();

}  // namespace orvessa
