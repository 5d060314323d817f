/*
 * Paints strokes, polygons and floor ellipses, given in camera space, onto a bitmap of four bytes
 * per pixel. Each shape is reduced to bounds and a function for the signed distance in pixels,
 * negative inside, from which Cover derives soft edges, rim shading and blending. Shapes blend
 * over what is already there, so callers must paint from back to front. The bitmap must have the
 * lens's width and height, since offsets are computed from those.
 */
#include "simulator/picture/painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orvessa::simulator {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();

/// A stroke in pixels.
struct Segment {
  // Members are initialised in the order of their declaration, so dx and dy must stay declared
  // before inverseSquare. The lower limit avoids a division by zero when both ends coincide; the
  // stroke is then a circle.
  Segment(Vector2 from, Vector2 to, float fromRadius, float toRadius)
      : x(from.x),
        y(from.y),
        dx(to.x - from.x),
        dy(to.y - from.y),
        inverseSquare(1 / std::max(dx * dx + dy * dy, 1e-6f)),
        radius(fromRadius),
        growth(toRadius - fromRadius) {}

  // Finds the nearest point on the axis and subtracts the radius there. From (0,0) to (10,0) with
  // radii 2 and 4, the point (5,6) is halfway along, so the distance is 6 - 3 = 3.
  float DistanceTo(float px, float py) const {
    const float along = std::clamp(((px - x) * dx + (py - y) * dy) * inverseSquare, 0.0f, 1.0f);
    const float ox = px - x - dx * along, oy = py - y - dy * along;
    return std::sqrt(ox * ox + oy * oy) - radius - growth * along;
  }
  bool HasOnItsLeft(float px, float py) const { return dx * (py - y) > dy * (px - x); }

  float x, y, dx, dy, inverseSquare, radius, growth;
};

void BlendInto(std::uint8_t* pixel, const Color& color, float shade, float alpha) {
  const float channels[] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    // Adding 0.5 rounds to the nearest value, as the cast only cuts off: 100 blended halfway to
    // 255 gives 177.5 and is stored as 178.
    pixel[i] = std::uint8_t(float(pixel[i]) + (channels[i] * shade * 255 - float(pixel[i])) * alpha + 0.5f);
  }
  pixel[3] = 255;
}

}  // namespace

struct Painter::Bounds {
  void Include(Vector2 pixel, float radius) {
    left = std::min(left, pixel.x - radius);
    right = std::max(right, pixel.x + radius);
    bottom = std::min(bottom, pixel.y - radius);
    top = std::max(top, pixel.y + radius);
  }

  // Starts inside out, so the first Include sets all four sides.
  float left = kFar, right = -kFar, bottom = kFar, top = -kFar;
};

// Project has y down and no mirroring. Here row 0 is the bottom, and a front camera is mirrored:
// at width 720, x 200 becomes 520.
Vector2 Painter::Pixel(Vector3 point) const {
  const Vector2 pixel = lens_.Project(point);
  return {lens_.frontFacing ? float(lens_.width) - pixel.x : pixel.x, float(lens_.height) - pixel.y};
}

template <class SignedDistance>
void Painter::Cover(const Bounds& bounds, float scale, const Paint& paint, const SignedDistance& distance) {
  // At least one pixel wide, so that even paint without blur gets smooth edges.
  const float edge = std::max(paint.blur * scale, 1.0f);
  const float rim = paint.roundness * scale;
  // Limits the value while it is still a float, because converting one that is out of range to int
  // is undefined.
  const auto within = [](float value, int size) { return value > 0 ? int(std::min(value, float(size))) : 0; };
  const int left = within(bounds.left - edge, lens_.width), right = within(bounds.right + edge + 1, lens_.width);
  const int bottom = within(bounds.bottom - edge, lens_.height), top = within(bounds.top + edge + 1, lens_.height);
  std::uint8_t* const bytes = bitmap_.Bytes().data();
  for (int y = bottom; y < top; ++y) {
    for (int x = left; x < right; ++x) {
      const float outside = distance(float(x) + 0.5f, float(y) + 0.5f);
      if (!(outside < edge / 2)) {
        // Nothing of the shape is nearer than that, so the pixels up to it need no look.
        if (outside > edge + 2) x += int(std::min(0.7f * (outside - edge), float(right)));
        continue;
      }
      // Rises from 0 at the depth of the rim to 1 at the outline, where the colour is darkened by
      // a fifth. Halfway in, the shade is 1 - 0.2 * 0.25 = 0.95.
      const float nearRim = rim > 0 ? std::clamp(1 + outside / rim, 0.0f, 1.0f) : 0;
      // Opacity is 0 at half an edge outside, one half on the outline and full at half an edge
      // inside.
      BlendInto(bytes + 4 * (y * lens_.width + x), paint.color, 1 - 0.2f * nearRim * nearRim,
                std::min(0.5f - outside / edge, 1.0f) * paint.color.a);
    }
  }
}

// Overwrites every pixel, so it has to come before any shape.
void Painter::Gradient(Color bottom, Color top) {
  std::uint8_t* pixel = bitmap_.Bytes().data();
  for (int y = 0; y < lens_.height; ++y) {
    const Color color = Lerp(bottom, top, float(y) / float(lens_.height));
    for (int x = 0; x < lens_.width; ++x, pixel += 4) BlendInto(pixel, color, 1, 1);
  }
}

// Taking the nearest stroke makes them one shape, so translucent paint is not doubled where they
// overlap. Each end's radius is scaled at its own depth, but blur and roundness use that of the
// first stroke's start.
void Painter::Fill(std::span<const Stroke> strokes, const Paint& paint) {
  if (strokes.empty()) return;
  Bounds bounds;
  std::vector<Segment> segments;
  for (const Stroke& stroke : strokes) {
    const float fromRadius = stroke.fromRadius * lens_.Scale(stroke.from);
    const float toRadius = stroke.toRadius * lens_.Scale(stroke.to);
    segments.emplace_back(Pixel(stroke.from), Pixel(stroke.to), fromRadius, toRadius);
    bounds.Include(Pixel(stroke.from), fromRadius);
    bounds.Include(Pixel(stroke.to), toRadius);
  }
  Cover(bounds, lens_.Scale(strokes.front().from), paint, [&](float x, float y) {
    float nearest = kFar;
    for (const Segment& segment : segments) nearest = std::min(nearest, segment.DistanceTo(x, y));
    return nearest;
  });
}

void Painter::Polygon(std::span<const Vector3> corners, float radius, const Paint& paint) {
  if (corners.empty()) return;
  const float scale = lens_.Scale(corners.front());
  Bounds bounds;
  std::vector<Segment> edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The modulo joins the last corner to the first and closes the outline.
    edges.emplace_back(Pixel(corners[i]), Pixel(corners[(i + 1) % corners.size()]), 0, 0);
    bounds.Include(Pixel(corners[i]), radius * scale);
  }
  Cover(bounds, scale, paint, [&](float x, float y) {
    float nearest = kFar;
    std::size_t onLeft = 0;
    for (const Segment& edge : edges) {
      nearest = std::min(nearest, edge.DistanceTo(x, y));
      onLeft += edge.HasOnItsLeft(x, y);
    }
    // Inside a convex outline, a point has all edges on the same side, whichever way the corners
    // run. Subtracting the radius then grows the shape and rounds its corners.
    return (onLeft == 0 || onLeft == edges.size() ? -nearest : nearest) - radius * scale;
  });
}

void Painter::FloorEllipse(Vector3 centre, float halfWidth, float halfDepth, const Paint& paint) {
  std::array<Vector3, 32> corners;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const float angle = 2 * kPi * float(i) / float(corners.size());
    // y stays constant, so the ring lies flat and gets its flattened look from the projection.
    corners[i] = centre + Vector3{halfWidth * std::cos(angle), 0, halfDepth * std::sin(angle)};
  }
  Polygon(corners, 0, paint);
}

}  // namespace orvessa::simulator
