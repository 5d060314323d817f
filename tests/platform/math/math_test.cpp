/*
 * Checks rotations, matrices, scalar helpers, planes, boxes, curves and colours. Rotations and
 * computed vectors are compared with a tolerance, while exact equality is kept for results that
 * must be an exact fallback, such as the identity for a zero direction. Many cases are degenerate
 * on purpose: zero or opposite vectors, flat matrices, NaN, infinity and frames of no length must
 * give a defined result.
 */
#include "platform/math/curve.h"
#include "platform/math/geometry.h"
#include "support/math_matchers.h"

namespace orvessa::test {
namespace {

TEST(Rotation, IsLeftHandedAndTurnsAboutZThenXThenY) {
  EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Near(Vector3::Right()));
  EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Near(Vector3::Down()));
  // Z turns right to up, X turns up to forward, and Y turns forward back to right. Another order
  // would end elsewhere.
  EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Near(Vector3::Right()));
  // Angles are read back between 0 and 360, so -10 becomes 350 and -20 becomes 340.
  EXPECT_THAT(Quaternion::Euler(-10, -20, 30).EulerAngles(), Near(Vector3{350, 340, 30}, 1e-3f));
  EXPECT_FLOAT_EQ(SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90);
}

TEST(Rotation, SurvivesEveryConversionAlsoAtThePoles) {
  for (const float x : {-90.f, -45.f, 0.f, 89.9f, 90.f, 170.f}) {
    for (const float y : {-130.f, 0.f, 60.f, 180.f}) {
      for (const float z : {-100.f, 0.f, 180.f}) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        // At 90 and -90 degrees about X, the Y and Z turns share an axis and many angles describe
        // one rotation. So the rebuilt rotation is compared, not the angles.
        EXPECT_THAT(Quaternion::Euler(q.EulerAngles()), Near(q));
        EXPECT_THAT(Quaternion::LookRotation(q * Vector3::Forward(), q * Vector3::Up()), Near(q));
        EXPECT_THAT(Quaternion::AngleAxis(q.ToAngleAxis().degrees, q.ToAngleAxis().axis), Near(q));
        // The scale differs per axis and has to be divided out before the rotation can be read.
        EXPECT_THAT(Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4}).Rotation(), Near(q));
      }
    }
  }
}

TEST(Rotation, StaysFiniteOnDegenerateInput) {
  EXPECT_EQ(Quaternion::LookRotation({}), Quaternion());
  EXPECT_EQ(Quaternion::FromToRotation({}, Vector3::Up()), Quaternion());
  EXPECT_THAT(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Near(Vector3::Up()));
  for (const Vector3 v : {Vector3::Right(), Vector3::Up(), Vector3{1, 2, 3}}) {
    // Opposite vectors have no single axis between them, so any perpendicular one will do. The
    // checks ask only where the vector ends up.
    EXPECT_THAT(Quaternion::FromToRotation(v, -v) * v, Near(-v));
    EXPECT_NEAR(Dot(Slerp(v, -v, 0.5f), v), 0, 1e-4);
  }
  // Vectors this short count as having no direction, so the result is exactly zero.
  EXPECT_EQ((Vector3{1e-5f, 0, 0}).Normalized(), Vector3());
  EXPECT_EQ(Angle(Vector3{1e-8f, 0, 0}, Vector3{0, 1e-8f, 0}), 0);
}

TEST(Rotation, InterpolatesAlongTheShortestPath) {
  // 330 is the same as -30, so the short way is 40 degrees down through zero, and a quarter of it
  // ends at 0.
  const Quaternion from = Quaternion::Euler(0, 10, 0), to = Quaternion::Euler(0, 330, 0);
  EXPECT_THAT(Slerp(from, to, 0.25f), Near(Quaternion()));
  EXPECT_THAT(Slerp(from, to, 2), Near(to));
  // Twice the 40 degrees, taken from 10, is -70. The clamped call above stops at the target.
  EXPECT_THAT(SlerpUnclamped(from, to, 2), Near(Quaternion::Euler(0, -70, 0)));
  EXPECT_THAT(RotateTowards(from, to, 15), Near(Quaternion::Euler(0, -5, 0)));
  // Length is interpolated as well: halfway between 1 and 3 is 2, and 2 at 45 degrees is 1.41421
  // on each axis.
  EXPECT_THAT(Slerp(Vector3{1, 0, 0}, Vector3{0, 3, 0}, 0.5f), Near(Vector3{1.41421f, 1.41421f, 0}));
}

TEST(Matrix, ComposesInvertsAndKnowsWhenItCannot) {
  const auto m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
  // Scaling gives (0, 0, 4), the turn makes it (4, 0, 0), and the move ends at (5, 2, 3).
  EXPECT_THAT(m.MultiplyPoint({0, 0, 1}), Near(Vector3{5, 2, 3}));
  EXPECT_THAT((m.Inverse() * m).MultiplyPoint({7, 8, 9}), Near(Vector3{7, 8, 9}));
  EXPECT_NEAR(m.Determinant(), 24, 1e-4);
  EXPECT_TRUE(m.IsValidTRS());

  const auto flat = Matrix4x4::Scale({1, 0, 1});
  // Flat has an axis scaled to zero. Transposing m puts its translation in the bottom row, which
  // no TRS matrix has.
  EXPECT_FALSE(flat.IsValidTRS() || m.Transposed().IsValidTRS());
  EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
  EXPECT_THROW(m(4, 0), std::out_of_range);
}

TEST(Scalar, RoundsHalvesToEvenAndWrapsAngles) {
  EXPECT_EQ((std::vector{RoundToInt(12.5), RoundToInt(13.5), RoundToInt(-0.5), RoundToInt(NAN)}),
            (std::vector{12, 14, 0, 0}));
  EXPECT_EQ(RoundToInt(kInfinity), std::numeric_limits<int>::max());
  EXPECT_EQ(DeltaAngle(350, 10), 20);
  // The short way from 10 to 350 is 20 degrees down, and a step of 5 stops at 5.
  EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5);
  // The pattern repeats every 8, so -1 is the same as 7, which is 1 on the way back from 4.
  EXPECT_EQ(PingPong(-1, 4), 1);
}

TEST(Scalar, SmoothDampArrivesWithoutOvershootingAndIgnoresAnEmptyFrame) {
  float value = 0, velocity = 0;
  for (int i = 0; i < 120; ++i) {
    // Every fourth frame lasts no time. Dividing by it could give NaN, which would fail the
    // comparison below.
    const float before = std::exchange(value, SmoothDamp(value, 10, velocity, 0.2f, i % 4 ? 0.02f : 0));
    EXPECT_TRUE(value >= before && value <= 10);
  }
  EXPECT_NEAR(value, 10, 1e-3);
}

TEST(Geometry, PlanesBoxesCurvesAndColours) {
  const Plane floor = Plane::FromNormalAndPoint({0, 2, 0}, {0, 1, 0});
  // The normal was given with length 2. The answer is still the true distance, from height 4 to
  // height 1.
  EXPECT_EQ(floor.Raycast({{0, 4, 0}, Vector3::Down()}), 3);
  EXPECT_FALSE(floor.Raycast({{0, 4, 0}, Vector3::Up()}));
  EXPECT_THAT((Bounds{{}, {1, 2, 3}}).Transformed(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0))).extents,
              Near(Vector3{3, 2, 1}));
  EXPECT_FALSE((Rect{0, 0, 1, 1}).Overlaps({1, 0, 1, 1}));

  // The keys are given out of order and must be sorted by time first.
  const Curve line = Curve::Linear({{2, 4}, {0, 0}, {3, 1}});
  // Times outside the keys take the nearest end value. At 2.25 the line has come a quarter of the
  // way from 4 to 1, which is 3.25.
  for (const auto [time, value] : {Vector2{-1, 0}, {0.5f, 1}, {2.25f, 3.25f}, {9, 1}})
    EXPECT_FLOAT_EQ(line.Evaluate(time), value);
  EXPECT_EQ(Color::Parse("#4B4DED80")->ToHex(true), "4B4DED80");
  EXPECT_EQ(Color::FromHsv(1 / 6.0f, 1, 1).ToHex(), "FFFF00");
  // Channels are clamped to 0 to 1 and NaN becomes 0. Half of 255 is 127.5, which rounds to 128,
  // or 80 in hex.
  EXPECT_EQ((Color{-1, 2, std::nanf(""), 0.5f}).ToHex(true), "00FF0080");
  EXPECT_FALSE(Color::Parse("#12345"));
}

}  // namespace
}  // namespace orvessa::test
