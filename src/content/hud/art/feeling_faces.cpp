/*
 * Draws every face of the feeling scale with one routine: a coloured disc, then the features in
 * ink on top. The feeling picks the skin and bends the mouth, while the best face has eyes and a
 * mouth of its own.
 */
#include "content/hud/art/feeling_faces.h"

#include <array>

#include "content/hud/art/sticker.h"
#include "content/kit/theme.h"
#include "platform/core/errors.h"

namespace orvessa::content {
namespace {

using namespace outlines;

constexpr std::array<Color, kFeelingCount> kSkins{Color::Hex(0xFF6B6B), Color::Hex(0xFF9F4A), Color::Hex(0xFFD23F),
                                                  Color::Hex(0xA5DD4B), Color::Hex(0x3FD68F)};

/// A curve through `middle` whose ends lie `lift` higher.
std::vector<Vector2> Bow(Vector2 middle, float halfWidth, float lift) {
  // Gives 13 points on a parabola; a negative lift drops the ends, which turns the best face's
  // eyes into arches.
  constexpr int kSteps = 6;
  std::vector<Vector2> path;
  for (int i = -kSteps; i <= kSteps; ++i) {
    const float along = static_cast<float>(i) / kSteps;
    path.push_back(middle + Vector2{along * halfWidth, along * along * lift});
  }
  return path;
}

}  // namespace

Sprite FeelingFace(int feeling) {
  constexpr float kLine = 0.11f;
  const bool isBest = feeling == kFeelingCount - 1;
  Sticker face;
  face.Body(Disc({}, 0.88f), At(kSkins, feeling));
  for (const float side : {-1.0f, 1.0f}) {
    face.Flat(isBest ? Stroke(Bow({side * 0.33f, 0.33f}, 0.14f, -0.14f), kLine) : Disc({side * 0.31f, 0.19f}, 0.11f),
              Theme::kInk);
    if (feeling == 0) face.Flat(Stroke({{side * 0.5f, 0.37f}, {side * 0.2f, 0.5f}}, 0.08f), Theme::kInk);
  }
  // Runs from -0.26 for feeling 0 through a straight mouth at 2 to 0.13 for 3. The middle moves
  // against the bend: for 0 it rises to -0.165 while the ends drop to -0.477.
  const float smile = static_cast<float>(feeling - 2) * 0.13f;
  if (isBest) {
    // As a polygon the bow is closed across its ends, which makes an open mouth; the stroke after
    // it lies inside.
    face.Flat(Polygon(Bow({0, -0.54f}, 0.42f, 0.42f), 0.05f), Theme::kInk);
    face.Flat(Stroke({{-0.1f, -0.45f}, {0.1f, -0.45f}}, 0.17f), kSkins.front());
  } else {
    face.Flat(Stroke(Bow({0, -0.36f - smile * 0.75f}, 0.34f, smile * 1.2f), kLine), Theme::kInk);
  }
  return face.ToSprite();
}

}  // namespace orvessa::content
