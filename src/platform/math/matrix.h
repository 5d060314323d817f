#pragma once

#include <array>

#include "platform/math/quaternion.h"

namespace orvessa {

/// The identity by default.
struct Matrix4x4 {
  std::array<float, 16> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  ///< Column after column.

  static constexpr Matrix4x4 Identity() { return {}; }
  static constexpr Matrix4x4 Zero() { return {std::array<float, 16>{}}; }
  static Matrix4x4 FromColumns(Vector4 a, Vector4 b, Vector4 c, Vector4 d);
  /// Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 translation) { return TRS(translation, {}, Vector3::One()); }
  static Matrix4x4 Rotate(Quaternion rotation) { return TRS({}, rotation, Vector3::One()); }
  static Matrix4x4 Scale(Vector3 scale) { return TRS({}, {}, scale); }

  /// An index outside 0..3 throws.
  float& operator()(int row, int column) { return m[Index(row, column)]; }
  float operator()(int row, int column) const { return m[Index(row, column)]; }
  Vector4 Column(int column) const;
  Vector4 Row(int row) const;

  /// With the perspective division.
  Vector3 MultiplyPoint(Vector3 p) const;
  /// Ignores the last row.
  Vector3 MultiplyPoint3x4(Vector3 p) const { return MultiplyVector(p) + Position(); }
  /// Ignores the translation too.
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  float Determinant() const;
  /// The zero matrix when there is no inverse.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transposed() const;

  /// Whether the matrix is finite and affine and flattens no axis, so that the three below are meaningful.
  bool IsValidTRS() const;
  Vector3 Position() const { return {m[12], m[13], m[14]}; }
  Quaternion Rotation() const;
  /// A mirroring shows as a negative x.
  Vector3 LossyScale() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

 private:
  static int Index(int row, int column);
};

}  // namespace orvessa
