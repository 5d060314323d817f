/*
 * Builds, multiplies, inverts and takes apart 4x4 matrices stored column after column.
 * Determinant, Inverse and IsValidTRS all rest on one elimination routine that works in double
 * precision. Rotation and LossyScale read the axes back from the columns and agree on how a
 * mirroring is divided between them, so change them together.
 */
#include "platform/math/matrix.h"

#include <stdexcept>
#include <utility>

namespace orvessa {
namespace {

/// Gauss-Jordan elimination with partial pivoting. Gives the determinant, and the inverse unless that is 0.
double Eliminate(const Matrix4x4& matrix, Matrix4x4& inverse) {
  // The left half starts as the matrix and the right half as the identity. The row steps that turn
  // the left into the identity turn the right into the inverse.
  std::array<std::array<double, 8>, 4> rows{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) rows[row][column] = matrix(row, column);
    rows[row][4 + row] = 1;
  }

  double determinant = 1;
  for (int column = 0; column < 4; ++column) {
    int best = column;
    for (int row = column + 1; row < 4; ++row) {
      // The largest candidate becomes the pivot, since dividing by a tiny one would magnify
      // rounding errors.
      if (std::abs(rows[row][column]) > std::abs(rows[best][column])) best = row;
    }
    std::swap(rows[column], rows[best]);
    const double pivot = rows[column][column];
    // `inverse` is still unwritten at this point, so Inverse returns the zero matrix it started
    // with.
    if (pivot == 0) return 0;
    // The determinant is the product of the pivots, and each swap of two rows flips its sign.
    determinant *= best == column ? pivot : -pivot;

    for (double& value : rows[column]) value /= pivot;
    for (int row = 0; row < 4; ++row) {
      // The pivot row must be skipped, or it would subtract itself and become zero.
      const double factor = row == column ? 0 : rows[row][column];
      for (int i = 0; i < 8; ++i) rows[row][i] -= factor * rows[column][i];
    }
  }

  // Element i sits in row i % 4 and column i / 4: m[6] comes from rows[2][5].
  for (int i = 0; i < 16; ++i) inverse.m[i] = static_cast<float>(rows[i % 4][4 + i / 4]);
  return determinant;
}

}  // namespace

int Matrix4x4::Index(int row, int column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("A matrix has no such element");
  return column * 4 + row;
}

Matrix4x4 Matrix4x4::FromColumns(Vector4 a, Vector4 b, Vector4 c, Vector4 d) {
  return {{a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, c.x, c.y, c.z, c.w, d.x, d.y, d.z, d.w}};
}

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  // These columns are unit axes only for a unit quaternion, which is not normalized here. Scaling
  // whole columns makes the scale act before the rotation.
  return FromColumns(Vector4{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0} * scale.x,
                     Vector4{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0} * scale.y,
                     Vector4{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0} * scale.z,
                     Vector4::From(translation, 1));
}

Vector4 Matrix4x4::Column(int column) const {
  const int first = Index(0, column);
  return {m[first], m[first + 1], m[first + 2], m[first + 3]};
}

Vector4 Matrix4x4::Row(int row) const {
  const int first = Index(row, 0);
  // Neighbours in a row are four elements apart: row 1 reads m[1], m[5], m[9] and m[13].
  return {m[first], m[first + 4], m[first + 8], m[first + 12]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector4 result = *this * Vector4::From(p, 1);
  // For an affine matrix w is 1, and the result equals that of MultiplyPoint3x4.
  return result.XYZ() / result.w;
}

float Matrix4x4::Determinant() const {
  Matrix4x4 unused;
  return static_cast<float>(Eliminate(*this, unused));
}

Matrix4x4 Matrix4x4::Inverse() const {
  Matrix4x4 inverse = Zero();
  Eliminate(*this, inverse);
  return inverse;
}

Matrix4x4 Matrix4x4::Transposed() const { return FromColumns(Row(0), Row(1), Row(2), Row(3)); }

bool Matrix4x4::IsValidTRS() const {
  // The finite test has to come first: a NaN determinant would also compare as not equal to 0.
  return std::ranges::all_of(m, [](float value) { return std::isfinite(value); }) && Row(3) == Vector4{0, 0, 0, 1} &&
         Determinant() != 0;
}

// LookRotation normalizes its axes, which removes the scale, and derives the x axis itself, so a
// mirroring never enters the rotation.
Quaternion Matrix4x4::Rotation() const { return Quaternion::LookRotation(Column(2).XYZ(), Column(1).XYZ()); }

Vector3 Matrix4x4::LossyScale() const {
  const Vector3 right = Column(0).XYZ(), up = Column(1).XYZ(), forward = Column(2).XYZ();
  // The triple product is negative for mirrored axes. An unrotated scale of (1, -1, 1) reads back
  // as (-1, 1, 1), which matches Rotation giving a half turn about z.
  return {right.Length() * Sign(Dot(Cross(right, up), forward)), up.Length(), forward.Length()};
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return a.Column(0) * v.x + a.Column(1) * v.y + a.Column(2) * v.z + a.Column(3) * v.w;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  return Matrix4x4::FromColumns(a * b.Column(0), a * b.Column(1), a * b.Column(2), a * b.Column(3));
}

}  // namespace orvessa
