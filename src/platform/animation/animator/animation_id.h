#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvessa {

/// Names an animator's parameter or state. Made from a name or from that name's hash; a constant costs nothing.
struct AnimationId {
  constexpr AnimationId() = default;
  constexpr AnimationId(int hash) : hash(hash) {}
  constexpr AnimationId(const char* name) : AnimationId(std::string_view(name)) {}
  AnimationId(const std::string& name) : AnimationId(std::string_view(name)) {}
  constexpr AnimationId(std::string_view name) {
    std::uint32_t fnv = 2166136261u;
    for (const char c : name) fnv = (fnv ^ static_cast<unsigned char>(c)) * 16777619u;
    hash = static_cast<int>(fnv);
  }

  constexpr bool operator==(const AnimationId&) const = default;

  int hash = 0;  ///< 0 names nothing.
};

}  // namespace orvessa
