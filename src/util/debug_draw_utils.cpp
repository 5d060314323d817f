/*
 * Turns vectors into line segments for `DebugLines` and keeps no state of its own.
 */
#include "util/debug_draw_utils.h"

#include "platform/math/quaternion.h"
#include "platform/render/effects/debug_lines.h"

namespace orvessa::util::DebugDrawUtils {
namespace {

constexpr Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};
constexpr float kNormalSeconds = 2;
/// Squared distance within which two vectors count as equal.
constexpr float kSameVector = 9.9999994e-11f;

}  // namespace

void DrawCross(Vector3 a, Vector3 b, Vector3 position) {
  DebugLines::Add(position, a, kGreen);
  DebugLines::Add(position, b, kGreen);
  DebugLines::Add(position, Cross(a, b), kRed);
}

void DrawPlane(Vector3 position, Vector3 normal) {
  const float size = normal.Length();
  const Vector3 unit = size > kMinNormalizableLength ? normal / size : Vector3{};
  const bool alongForward = (unit - Vector3::Forward()).SqrLength() < kSameVector;
  const Vector3 across = Cross(normal, alongForward ? Vector3::Up() : Vector3::Forward()).Normalized();
  // `across` has length 1, so `v` takes the normal's length. A normal of (0, 2, 0) gives `v` = (2,
  // 0, 0), and the quarter turn about the normal gives a `w` of length 2 along z, so the corners
  // lie 2 from `position`.
  const Vector3 v = across * size;
  const Vector3 w = Quaternion::AngleAxis(90, normal) * v;
  const Vector3 p1 = position + v, p2 = position - v, p3 = position + w, p4 = position - w;
  DebugLines::Add(p1, p2, kGreen);
  DebugLines::Add(p3, p4, kGreen);
  // The four edges run p1, p3, p2, p4 and back, since p1 and p2 are opposite corners and may not
  // follow each other.
  DebugLines::Add(p1, p3, kGreen);
  DebugLines::Add(p3, p2, kGreen);
  DebugLines::Add(p2, p4, kGreen);
  DebugLines::Add(p4, p1, kGreen);
  DebugLines::Ray(position, normal, kRed, kNormalSeconds);
}

}  // namespace orvessa::util::DebugDrawUtils
