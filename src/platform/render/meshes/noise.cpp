/*
 * Gives repeatable noise by hashing integers instead of advancing a generator, so results do not
 * depend on the order of calls. Scatter hashes an index directly, while Noise3D sums octaves that
 * blend the hashed values of the eight grid corners around a point.
 */
#include "platform/render/meshes/noise.h"

#include <cstdint>

namespace orvessa {
namespace {

std::uint32_t Stir(std::uint32_t value) {
  value = (value ^ value >> 16) * 0x7FEB352Du;
  value = (value ^ value >> 15) * 0x846CA68Bu;
  return value ^ value >> 16;
}

// Keeps 24 bits, which a float holds exactly, so the result stays below 1.
float UnitFloat(std::uint32_t bits) { return static_cast<float>(bits >> 8) / (1 << 24); }

float Octave(Vector3 point, std::uint32_t seed) {
  const Vector3 low{std::floor(point.x), std::floor(point.y), std::floor(point.z)};
  const Vector3 within = point - low;
  const auto cell = [](float coordinate) { return static_cast<std::uint32_t>(TruncateToInt(coordinate)); };
  const auto corner = [&](int x, int y, int z) {
    return UnitFloat(Stir(Stir(Stir(Stir(seed) + cell(low.x) + x) + cell(low.y) + y) + cell(low.z) + z));
  };
  const auto edge = [&](int y, int z) { return SmoothStep(corner(0, y, z), corner(1, y, z), within.x); };
  const auto face = [&](int z) { return SmoothStep(edge(0, z), edge(1, z), within.y); };
  return SmoothStep(face(0), face(1), within.z) * 2 - 1;
}

}  // namespace

float Scatter(int index, int seed) { return UnitFloat(Stir(Stir(seed + 0x9E3779B9u) + index)); }

float Noise3D(Vector3 point, int seed, int octaves) {
  float sum = 0;
  float total = 0;
  float weight = 1;
  for (int octave = 0; octave < std::max(octaves, 1); ++octave, weight /= 2) {
    sum += weight * Octave(point / weight, seed + 101u * octave);
    total += weight;
  }
  // Dividing by the total weight keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  return sum / total;
}

}  // namespace orvessa
