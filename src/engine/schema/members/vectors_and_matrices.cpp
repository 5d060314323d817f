/*
 * Converts between the flat, column-major float arrays of the matrix messages and Matrix4x4. The
 * parsed matrix is cached in the message, at the first ToMatrix4x4 or at once when built from a
 * matrix, so M has to be final by then.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/messages/float3.h"
#include "engine/messages/float3x3.h"
#include "engine/messages/float4x4.h"

namespace orvessa::engine {
namespace {

// With size 3, m[5] lands in row 2 of column 1, and the fourth row and column stay those of the
// identity. Surplus values are ignored.
Matrix4x4 ReadColumns(std::span<const float> m, int size) {
  if (std::ssize(m) < size * size) {
    throw std::out_of_range(fmt::format("A {0}x{0} matrix cannot be read from {1} values.", size, m.size()));
  }
  Matrix4x4 matrix = Matrix4x4::Identity();
  for (int column = 0; column < size; ++column) {
    for (int row = 0; row < size; ++row) matrix(row, column) = m[size * column + row];
  }
  return matrix;
}

}  // namespace

Float3::Float3(float x, float y, float z) {
  SetX(x);
  SetY(y);
  SetZ(z);
}

bool Float3::IsZero() const {
  constexpr float kTolerance = 1e-6f;
  return std::abs(X()) <= kTolerance && std::abs(Y()) <= kTolerance && std::abs(Z()) <= kTolerance;
}

Matrix4x4 Float3x3::FromSdkArray(std::span<const float> m) { return ReadColumns(m, 3); }

const Matrix4x4& Float3x3::ToMatrix4x4() const {
  return matrix_.Get([&] { return FromSdkArray(M()); });
}

Float4x4::Float4x4(const Matrix4x4& matrix) {
  MutableM().resize(16);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) MutableM()[4 * column + row] = matrix(row, column);
  }
  matrix_.Set(matrix);
}

// Copying leaves the cache behind, so a matrix already parsed is handed over here; otherwise the
// copy parses its own M when asked.
Float4x4::Float4x4(const Float4x4& other, bool alreadyParsed) : Float4x4(other) {
  if (alreadyParsed && other.matrix_.IsSet()) matrix_.Set(other.ToMatrix4x4());
}

Matrix4x4 Float4x4::FromSdkArray(std::span<const float> m) { return ReadColumns(m, 4); }

const Matrix4x4& Float4x4::ToMatrix4x4() const {
  return matrix_.Get([&] { return FromSdkArray(M()); });
}

}  // namespace orvessa::engine
