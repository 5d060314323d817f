#pragma once

#include <cstdint>
#include <initializer_list>

namespace orvessa {

/// A set of the object layers 0 to 31.
struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  /// Numbers that name no layer are left out.
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) mask.bits |= layer >= 0 && layer < 32 ? 1u << layer : 0;
    return mask;
  }

  constexpr bool Contains(int layer) const { return (bits & Of({layer}).bits) != 0; }

  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
  friend constexpr LayerMask operator~(LayerMask a) { return {~a.bits}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace orvessa
