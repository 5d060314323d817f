#pragma once

#include <cstdint>

namespace orvessa::player {

enum class DamageType : int16_t { Normal = 1 };

struct Resistance {
  DamageType type = DamageType::Normal;
  float negation = 0;  ///< The share of the damage that is removed, 0..1.
};

}  // namespace orvessa::player
