#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/graphics/sprite.h"

namespace orvessa::content {

/// A figure in the square -1..1 with y up, as each point's distance to its edge; negative inside.
using Outline = std::function<float(Vector2)>;

namespace outlines {

Outline Disc(Vector2 centre, float radius);
/// `rounding` grows it on all sides and rounds its corners.
Outline Polygon(std::vector<Vector2> corners, float rounding = 0);
/// With a point at the top. An `innerRadius` of 0 makes it a regular polygon.
Outline Star(int points, float radius, float innerRadius, float rounding = 0);
/// A line with round ends.
Outline Stroke(std::vector<Vector2> path, float width);
/// Bold and centred; `size` is that of an em.
Outline Number(int number, float size);
/// `icon` as for `Sprite::Icon`.
Outline Icon(std::string_view icon, float size);
Outline Union(std::vector<Outline> parts);

}  // namespace outlines

/// A small picture made of coloured figures, laid one over another.
class Sticker {
 public:
  /// Shaded towards the bottom, within a dark edge that sets it off from any game.
  Sticker& Body(Outline outline, Color color);
  Sticker& Flat(Outline outline, Color color);
  /// Its pixels are painted when it is first drawn, or ahead of that on the pool once its texture is prepared.
  Sprite ToSprite(int pixels = 160) const;

 private:
  struct Layer {
    Outline outline;
    Color top, bottom;
    float edge;
  };

  Color ColorAt(Vector2 point, float pixelSize) const;

  std::vector<Layer> layers_;
};

}  // namespace orvessa::content
