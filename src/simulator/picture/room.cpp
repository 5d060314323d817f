/*
 * Paints the empty room as flat shapes, layered from back to front. `DrawRoom` runs the helpers in
 * turn on one painter, and a later shape covers an earlier one, so the order matters both among
 * the helpers and inside them. Positions are given in metres from the floor and the back wall, and
 * `InRoom` turns them into camera space.
 */
#include <cmath>

#include "simulator/body/posture.h"
#include "simulator/picture/painter.h"
#include "simulator/picture/picture.h"

namespace orvessa::simulator {
namespace {

// The camera looks along negative z, so a point 0.45 m out from the wall lies at z = 0.45 - 4.3 =
// -3.85.
constexpr float kWallDistance = 4.3f;

/// A point `height` above the floor and `out` in front of the back wall.
Vector3 InRoom(float x, float height, float out = 0) { return {x, height - kCameraHeight, out - kWallDistance}; }

void WallBox(Painter& painter, float left, float bottom, float right, float top, float radius, const Paint& paint) {
  painter.Polygon({InRoom(left, bottom), InRoom(right, bottom), InRoom(right, top), InRoom(left, top)}, radius, paint);
}

void DrawWallAndFloor(Painter& painter) {
  painter.Gradient(Color::Hex(0xF3E9DC), Color::Hex(0xFCF8F1));
  WallBox(painter, -5, 0, 5, 0.85f, 0, {Color::Hex(0xCFE3E0)});
  WallBox(painter, -5, 0.85f, 5, 0.89f, 0, {Color::Hex(0xFFFFFF)});
  painter.Polygon({InRoom(-5, 0), InRoom(5, 0), InRoom(5, 0, 3.4f), InRoom(-5, 0, 3.4f)}, 0, {Color::Hex(0xE2BF93)});
  // The half step puts seams at x = -0.14 and 0.14, so that one plank is centred on x = 0.
  for (int plank = -14; plank <= 14; ++plank) {
    const float x = 0.28f * (float(plank) + 0.5f);
    painter.Fill({{InRoom(x, 0), InRoom(x, 0, 3.4f), 0.003f}}, {Color::Hex(0xCDA676)});
  }
  WallBox(painter, -5, 0, 5, 0.1f, 0, {Color::Hex(0xFFFFFF)});
  // Three ellipses on one centre, largest first: each covers all but a rim of the one before, 0.15
  // m and then 0.06 m wide at the sides.
  painter.FloorEllipse(InRoom(0, 0, 1.45f), 1.05f, 0.62f, {Color::Hex(0x8E9BE8)});
  painter.FloorEllipse(InRoom(0, 0, 1.45f), 0.9f, 0.52f, {Color::Hex(0xF6F3FF)});
  painter.FloorEllipse(InRoom(0, 0, 1.45f), 0.84f, 0.48f, {Color::Hex(0xB4BDF3)});
}

void DrawCeiling(Painter& painter) {
  painter.Polygon({InRoom(-5, 3.3f), InRoom(5, 3.3f), InRoom(5, 3.3f, 3), InRoom(-5, 3.3f, 3)}, 0,
                  {Color::Hex(0xEFE8DE)});
  WallBox(painter, -5, 3.22f, 5, 3.3f, 0, {Color::Hex(0xFFFFFF)});

  constexpr std::array kFlags{0xFF9D7Au, 0xFFD766u, 0x5CC8C0u, 0x8E9BE8u};
  // The absolute cosine makes the string sag in arcs: it hangs at 2.88 m at x = 0 and rises to
  // 3.12 m near x = 1.43 and -1.43.
  const auto string = [](float x) { return InRoom(x, 3.12f - 0.24f * std::abs(std::cos(x * 1.1f))); };
  // Each flag has 0.24 m of string and fills it from 0.03 to 0.21, which leaves a gap of 0.06 m
  // between neighbours.
  for (int flag = 0; flag < 30; ++flag) {
    const float x = 0.24f * float(flag - 15);
    const Vector3 left = string(x + 0.03f), right = string(x + 0.21f);
    painter.Polygon({left, right, (left + right) / 2 - Vector3{0, 0.19f, 0}}, 0,
                    {Color::Hex(kFlags[flag % kFlags.size()])});
    painter.Fill({{string(x), string(x + 0.24f), 0.005f}}, {Color::Hex(0xA67C52)});
  }
}

void DrawWindow(Painter& painter) {
  const Paint frame{Color::Hex(0xFFFFFF)};
  // The frame is the glass's own box grown by 0.06 m; the glass, painted next without growth,
  // leaves just that border showing.
  WallBox(painter, 0.75f, 1.15f, 1.75f, 2.4f, 0.06f, {Color::Hex(0xFFFFFF), 0.015f});
  WallBox(painter, 0.75f, 1.15f, 1.75f, 2.4f, 0, {Color::Hex(0xAADCF7)});
  painter.Disc(InRoom(1.5f, 2.14f), 0.12f, {Color::Hex(0xFFD766)});
  painter.Fill({{InRoom(0.88f, 1.98f), InRoom(1.14f, 1.98f), 0.05f}, {InRoom(1, 2.04f), InRoom(1.03f, 2.04f), 0.07f}},
               frame);
  painter.Polygon({InRoom(0.75f, 1.15f), InRoom(1.75f, 1.15f), InRoom(1.75f, 1.34f), InRoom(1.3f, 1.5f),
                   InRoom(1.05f, 1.52f), InRoom(0.75f, 1.42f)},
                  0, {Color::Hex(0x93D39A)});
  painter.Fill({{InRoom(1.25f, 1.15f), InRoom(1.25f, 2.4f), 0.018f}}, frame);
  painter.Fill({{InRoom(0.75f, 1.78f), InRoom(1.75f, 1.78f), 0.018f}}, frame);
  // With its growth the left curtain reaches x = 0.62 + 0.06 + 0.04 = 0.72, and so overlaps the
  // frame, whose outer edge is at 0.69.
  for (float x : {0.62f, 1.88f}) WallBox(painter, x - 0.06f, 1, x + 0.06f, 2.5f, 0.04f, {Color::Hex(0xFFC978), 0.07f});
  painter.Fill({{InRoom(0.45f, 2.55f), InRoom(2.05f, 2.55f), 0.018f}}, {Color::Hex(0xA67C52)});
}

void DrawPoster(Painter& painter) {
  WallBox(painter, -1.5f, 1.55f, -0.85f, 2.3f, 0.04f, {Color::Hex(0xB98A5E)});
  WallBox(painter, -1.5f, 1.55f, -0.85f, 2.3f, 0, {Color::Hex(0x2B3170)});
  painter.Disc(InRoom(-1.17f, 1.9f), 0.15f, {Color::Hex(0xFF9D7A), 0.08f});
  painter.Fill({{InRoom(-1.41f, 1.84f), InRoom(-0.93f, 1.96f), 0.014f}}, {Color::Hex(0xFFE3A3)});
  for (Vector2 star : {Vector2{-1.4f, 2.18f}, {-1.1f, 2.21f}, {-0.95f, 2.1f}, {-0.98f, 1.66f}, {-1.36f, 1.66f}}) {
    painter.Disc(InRoom(star.x, star.y), 0.014f, {Color::Hex(0xFFFFFF)});
  }
}

void DrawPlant(Painter& painter) {
  const Vector3 foot = InRoom(-1.35f, 0, 0.35f);
  const Vector3 soil = foot + Vector3{0, 0.36f, 0};
  painter.FloorEllipse(foot, 0.24f, 0.16f, {{0, 0, 0, 0.15f}, 0, 0.06f});
  // The outer leaves come first, so the upright middle one ends up in front. Length falls from
  // 0.85 m in the middle to 0.55 m at the outermost.
  for (int leaf : {-3, 3, -2, 2, -1, 1, 0}) {
    const float angle = 0.24f * float(leaf);
    const Vector3 along = Vector3{std::sin(angle), std::cos(angle), 0} * (0.85f - 0.1f * float(std::abs(leaf)));
    // Two strokes meet at 65% of the length, where the leaf is widest. An odd negative number
    // leaves a remainder of -1, which also counts as true, so both sides are coloured alike.
    painter.Fill({{soil, soil + along * 0.65f, 0.008f, 0.06f}, {soil + along * 0.65f, soil + along, 0.06f, 0.008f}},
                 {Color::Hex(leaf % 2 ? 0x3F9F6E : 0x5CBB83), 0.03f});
  }
  // Painted after the leaves to hide where they start. The base is raised by 0.03 m because the
  // growth of 0.03 m brings it back down to the floor.
  painter.Polygon({foot + Vector3{-0.1f, 0.03f, 0}, foot + Vector3{0.1f, 0.03f, 0}, soil + Vector3{0.15f, 0, 0},
                   soil + Vector3{-0.15f, 0, 0}},
                  0.03f, {Color::Hex(0xE58660), 0.06f});
}

void DrawExerciseBall(Painter& painter) {
  painter.FloorEllipse(InRoom(1.4f, 0, 0.45f), 0.28f, 0.18f, {{0, 0, 0, 0.15f}, 0, 0.06f});
  painter.Disc(InRoom(1.4f, 0.27f, 0.45f), 0.28f, {Color::Hex(0x5CC8C0), 0.18f});
  painter.Disc(InRoom(1.48f, 0.38f, 0.45f), 0.05f, {{1, 1, 1, 0.5f}, 0, 0.07f});
}

}  // namespace

Bitmap DrawRoom(const Lens& lens) {
  Bitmap picture(lens.width, lens.height);
  Painter painter(picture, lens);
  DrawWallAndFloor(painter);
  DrawCeiling(painter);
  DrawWindow(painter);
  DrawPoster(painter);
  DrawPlant(painter);
  DrawExerciseBall(painter);
  return picture;
}

}  // namespace orvessa::simulator
