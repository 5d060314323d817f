/*
 * Paints eight faces into one texture, a tile for each Emotion value, by testing every pixel
 * against a few shapes. FacePixel folds the left eye onto the right, joins eyes and mouth, and
 * picks colour and opacity. The texture is kept as process state, so the materials handed out
 * share it.
 */
#include "content/player/astronaut_meshes.h"
#include "platform/core/process_state.h"
#include "player/effects/player_facial_emotion_controller.h"

// A face is drawn from signed distances, negative inside, on a visor that runs from -1.4 to 1.4 across and -1 to 1 up.
namespace orvessa::content::astronaut {
namespace {

using player::Emotion;

// The eight tiles hold the eight emotions that Eye draws, and an emotion's numeric value is its
// tile number. Another emotion needs more room here.
constexpr int kColumns = 4, kRows = 2, kTilePixels = 128;
constexpr float kStroke = 0.065f;
constexpr Vector2 kEye{0.52f, 0.1f}, kMouth{0, -0.42f};

float Oval(Vector2 p, float width, float height) {
  return (Vector2{p.x / width, p.y / height}.Length() - 1) * std::min(width, height);
}

float Line(Vector2 p, Vector2 from, Vector2 to) {
  // The ends have to differ, since the projection divides by the squared length.
  const Vector2 way = to - from;
  return Distance(p, Lerp(from, to, Dot(p - from, way) / way.SqrLength())) - kStroke;
}

/// A stroke whose ends are `bend` higher than its middle.
float Bow(Vector2 p, float halfWidth, float bend) {
  const auto at = [&](float t) { return Vector2{t * halfWidth, bend * (t * t - 0.5f)}; };
  float distance = kInfinity;
  // Four straight pieces cover the right half, and the absolute x mirrors them to the left.
  for (float t = 0; t < 1; t += 0.25f) distance = std::min(distance, Line({std::abs(p.x), p.y}, at(t), at(t + 0.25f)));
  return distance;
}

/// With the nose toward -x.
float Eye(Emotion emotion, Vector2 p, bool right) {
  const float open = Oval(p, 0.2f, 0.31f);
  switch (emotion) {
    case Emotion::None:
      return Bow(p, 0.19f, 0.06f);
    case Emotion::Happy:
      return Bow(p, 0.2f, -0.22f) - 0.015f;
    case Emotion::Sad:
      // Taking the maximum keeps what lies inside both shapes. The sloping lid runs from 0.2 at
      // the nose side, where x is -0.2, down to -0.04 at the far side; Determined slopes the other
      // way.
      return std::max(open, p.y - 0.08f + p.x * 0.6f);
    case Emotion::Determined:
      return std::max(open, p.y - 0.16f - p.x * 0.4f);
    case Emotion::Scared:
      return std::abs(Oval(p, 0.22f, 0.29f)) - kStroke;
    case Emotion::Confused:
      return right ? Oval(p, 0.14f, 0.17f) : open;
    case Emotion::Hurt:
      return Line({p.x, std::abs(p.y)}, {-0.16f, 0}, {0.17f, 0.19f});
    case Emotion::Normal:
      break;
  }
  return open;
}

float Mouth(Emotion emotion, Vector2 p) {
  switch (emotion) {
    case Emotion::Happy:
      return std::max(Oval(p - Vector2{0, 0.12f}, 0.3f, 0.34f), p.y - 0.12f);
    case Emotion::Sad:
    case Emotion::Hurt:
      return Bow(p, 0.18f, -0.12f);
    case Emotion::Scared:
      return Oval(p, 0.12f, 0.16f);
    case Emotion::Confused:
      return Line(p, {-0.14f, -0.05f}, {0.14f, 0.04f});
    default:
      return Bow(p, 0.2f, 0.13f);
  }
}

Color FacePixel(Emotion emotion, Vector2 p) {
  // Turns distance into edge coverage: 0 gives one half, and 0.0125 to either side gives all or
  // nothing.
  const auto cover = [](float distance, float softness = 0.025f) { return Clamp01(0.5f - distance / softness); };
  const Vector2 mirrored{std::abs(p.x), p.y};
  const float lit = cover(std::min(Eye(emotion, mirrored - kEye, p.x > 0), Mouth(emotion, p - kMouth)));
  if (lit > 0) {
    // Unmirrored x puts the sparkle to the same side in both eyes, like one light reflected twice.
    const float sparkle = cover(Oval(p - Vector2{Sign(p.x) * kEye.x - 0.06f, kEye.y + 0.12f}, 0.075f, 0.09f));
    return Lerp(kEnergyColor, Color::White(), sparkle).WithAlpha(lit);
  }
  const float cheek = cover(Oval(mirrored - Vector2{0.88f, -0.34f}, 0.19f, 0.11f), 0.1f);
  if (cheek > 0) return Color::Hex(0xFF7FB0, cheek * 0.7f);
  const float glint = cover(Line(p, {-1.02f, 0.5f}, {-0.72f, 0.72f}) + 0.015f);
  return Lerp(kEnergyColor, Color::White(), glint * 4).WithAlpha(glint * 0.55f);
}

struct Face {
  TexturePtr texture = PaintTexture(kColumns * kTilePixels, kRows* kTilePixels, [](Vector2 uv) {
    const float x = uv.x * kColumns, y = uv.y * kRows;
    // Tile 0 is at the top left while v counts upward, so the rows are reversed. A uv of (0.3,
    // 0.2) gives x 1.2, y 0.4 and tile 5, with the point at (-0.84, -0.2).
    const int tile = FloorToInt(x) + kColumns * (kRows - 1 - FloorToInt(y));
    return FacePixel(static_cast<Emotion>(tile), {(Repeat(x, 1) - 0.5f) * 2.8f, (Repeat(y, 1) - 0.5f) * 2});
  });
};

}  // namespace

MaterialPtr FaceMaterial() {
  return MakeMaterial({.lit = false,
                       .blend = Blend::Alpha,
                       .texture = ProcessState<Face>().texture,
                       .tileColumns = kColumns,
                       .tileRows = kRows});
}

}  // namespace orvessa::content::astronaut
