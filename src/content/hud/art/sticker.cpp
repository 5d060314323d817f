/*
 * Builds small pictures out of distance functions. The builders in `outlines` return closures that
 * own their corners, glyph samples or parts, so an outline can be stored and nested freely. `Body`
 * and `Flat` append layers, and the order of those calls is the order of painting, the first at
 * the bottom. `ToSprite` copies the sticker into a paint callback that maps the bitmap onto the
 * square and asks `ColorAt` for a colour, so layers added afterwards do not reach a sprite already
 * made.
 */
#include "content/hud/art/sticker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/kit/theme.h"
#include "platform/render/texture.h"
#include "platform/text/font_library.h"

namespace orvessa::content {
namespace {

// The start of the searches for a smallest distance, and the answer off a glyph's raster. It
// exceeds the square's diagonal of about 2.83, so it paints nothing.
constexpr float kFar = 10;

// Clamping keeps the nearest point on the segment: from (0,0) to (2,0), the point (3,1) gives 1.5,
// clamped to 1, and a distance of 1.41. The two ends must differ, as the squared length is the
// divisor.
float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
  const Vector2 along = to - from, offset = point - from;
  const float share = Clamp01((offset.x * along.x + offset.y * along.y) / along.SqrLength());
  return (offset - along * share).Length();
}

/// The glyph with the middle of its ink at `centre`.
Outline GlyphOutline(Glyph glyph, Vector2 centre, float size) {
  FontLibrary& fonts = FontLibrary::Shared();
  const Rect texels = fonts.Rasterize(glyph).texels;
  const int width = static_cast<int>(texels.width), height = static_cast<int>(texels.height);
  const float texelSize = size / GlyphAtlas::kTexelsPerEm;
  std::vector<float> field;
  for (int y = 0; y < height; ++y) {
    const int row = (static_cast<int>(texels.y) + y) * GlyphAtlas::kWidth + static_cast<int>(texels.x);
    for (int x = 0; x < width; ++x) {
      // A byte of 128 becomes 0, the edge; higher ones turn negative, inside. The result is scaled
      // from texels to units of the figure.
      field.push_back((1 - static_cast<float>(fonts.Atlas().texels[row + x]) / 128) * GlyphAtlas::kSpread * texelSize);
    }
  }
  // The samples are captured by value, so painting later does not read the atlas.
  return [=](Vector2 point) {
    // Puts `centre` at the middle sample: in a raster 5 wide that is index 2.
    const Vector2 at = (point - centre) / texelSize + (texels.Size() - Vector2{1, 1}) / 2;
    const int x = FloorToInt(at.x), y = FloorToInt(at.y);
    // Blending reads the next column and row too, so the last ones cannot start a cell.
    if (x < 0 || y < 0 || x + 1 >= width || y + 1 >= height) return kFar;
    const auto along = [&](int row) {
      return Lerp(field[row * width + x], field[row * width + x + 1], at.x - static_cast<float>(x));
    };
    return Lerp(along(y), along(y + 1), at.y - static_cast<float>(y));
  };
}

}  // namespace

namespace outlines {

Outline Disc(Vector2 centre, float radius) {
  return [=](Vector2 point) { return (point - centre).Length() - radius; };
}

// The nearest edge gives the distance and an even-odd count of crossings gives its sign. At least
// one corner is needed, for `back()`.
Outline Polygon(std::vector<Vector2> corners, float rounding) {
  return [corners = std::move(corners), rounding](Vector2 point) {
    float distance = kFar;
    bool inside = false;
    Vector2 from = corners.back();
    for (const Vector2 to : corners) {
      distance = std::min(distance, DistanceToSegment(point, from, to));
      // A level edge fails this test, which keeps the division below from dividing by zero.
      const bool spansRow = (from.y > point.y) != (to.y > point.y);
      if (spansRow && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
      from = to;
    }
    // With a rounding of 0.1, a point 0.05 outside gets -0.05 and so counts as inside.
    return (inside ? -distance : distance) - rounding;
  };
}

Outline Star(int points, float radius, float innerRadius, float rounding) {
  std::vector<Vector2> corners;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
    const float reach = i % 2 == 0 ? radius : innerRadius;
    // Five points give ten corners 36 degrees apart. With no inner radius the odd ones are
    // dropped, so the outer corners join directly and not by way of the middle.
    if (reach > 0) corners.push_back(Vector2{std::sin(angle), std::cos(angle)} * reach);
  }
  return Polygon(std::move(corners), rounding);
}

Outline Stroke(std::vector<Vector2> path, float width) {
  return [path = std::move(path), width](Vector2 point) {
    float distance = kFar;
    for (size_t i = 1; i < path.size(); ++i)
      distance = std::min(distance, DistanceToSegment(point, path[i - 1], path[i]));
    return distance - width / 2;
  };
}

Outline Number(int number, float size) {
  const std::string digits = std::to_string(number);
  std::vector<Outline> parts;
  // Places lie evenly about 0: two digits stand at -0.5 and 0.5, three at -1, 0 and 1.
  float place = -static_cast<float>(digits.size() - 1) / 2;
  for (const char digit : digits) {
    const Glyph glyph = FontLibrary::Shared().Find(digit, true);
    parts.push_back(GlyphOutline(glyph, {place++ * glyph.advance * size * 0.92f, 0}, size));
  }
  return Union(std::move(parts));
}

Outline Icon(std::string_view icon, float size) { return GlyphOutline(FontLibrary::Shared().FindIcon(icon), {}, size); }

// The nearest part wins. An empty list stays at `kFar` and shows nothing.
Outline Union(std::vector<Outline> parts) {
  return [parts = std::move(parts)](Vector2 point) {
    float distance = kFar;
    for (const Outline& part : parts) distance = std::min(distance, part(point));
    return distance;
  };
}

}  // namespace outlines

// The rim reaches 0.07 beyond the outline, so a figure must stay within 0.93 of the middle for it
// not to be cut off.
Sticker& Sticker::Body(Outline outline, Color color) {
  constexpr float kEdge = 0.07f;
  layers_.push_back({std::move(outline), Lerp(color, Color::White(), 0.35f), color * 0.88f, kEdge});
  return *this;
}

Sticker& Sticker::Flat(Outline outline, Color color) {
  layers_.push_back({std::move(outline), color, color, 0});
  return *this;
}

// Needs at least one layer, since the clear background is taken from the first.
Color Sticker::ColorAt(Vector2 point, float pixelSize) const {
  // Clear pixels take the colour of the rim, so that filtering leaves no fringe.
  Color result = (layers_.front().edge > 0 ? Theme::kInk : layers_.front().top).WithAlpha(0);
  const auto paint = [&](Color color, float distance) {
    // An edge is softened over one `pixelSize`: cover is 0.5 on the line and 0 half a pixel
    // outside.
    const float cover = color.a * Clamp01(0.5f - distance / pixelSize);
    // Clear over clear would otherwise divide 0 by 0 below.
    if (cover == 0) return;
    const float alpha = cover + result.a * (1 - cover);
    result = Lerp(result, color, cover / alpha).WithAlpha(alpha);
  };
  for (const Layer& layer : layers_) {
    const float distance = layer.outline(point);
    // The rim is the same figure grown by `edge`, painted first so that the body covers its
    // middle.
    if (layer.edge > 0) paint(Theme::kInk, distance - layer.edge);
    paint(Lerp(layer.bottom, layer.top, 0.5f + point.y * 0.6f), distance);
  }
  return result;
}

Sprite Sticker::ToSprite(int pixels) const {
  const auto paint = [sticker = *this, pixels] {
    return PaintBitmap(pixels, pixels, [&](Vector2 uv) {
      // A pixel is 2 / `pixels` wide in the square, so 2.5 softens edges over 1.25 pixels.
      return sticker.ColorAt(uv * 2 - Vector2{1, 1}, 2.5f / static_cast<float>(pixels));
    });
  };
  return Sprite::FromTexture(std::make_shared<PaintedTexture>(pixels, pixels, paint, Sampling{.mipmaps = true}));
}

}  // namespace orvessa::content
