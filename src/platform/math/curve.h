#pragma once

#include <initializer_list>
#include <vector>

#include "platform/math/color.h"

namespace orvessa {

/// A value over time: cubic Hermite pieces between keys, constant beyond the ends, 0 without keys.
class Curve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inSlope = 0, outSlope = 0;  ///< Value per time. Flat by default, which eases in and out.
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys);
  static Curve Constant(float value) { return Curve{Key{0, value}}; }
  /// Straight lines through the keys.
  static Curve Linear(std::initializer_list<Key> keys);

  /// Keys may come in any order.
  void AddKey(Key key);
  const std::vector<Key>& Keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

/// A colour over time: linear between stops, constant beyond the ends, white without stops.
struct Gradient {
  struct Stop {
    float time = 0;
    Color color;
  };
  std::vector<Stop> stops;  ///< In rising time.

  Color Evaluate(float time) const;
};

}  // namespace orvessa
