#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/tracing/trace_geometry.h"

/// The figures that the tracing levels ask for, in the units of their geometry: a figure fits within -3..3 on both
/// axes, with y up. Each lists its strokes in the order in which a child is taught to write them.
namespace orvessa::content::tracing {

struct Piece {
  games::Geometry::Type type = games::Geometry::Type::Line;
  Vector2 start, end;
  Vector2 startTangent, endTangent;  ///< Control points of a curve.
  bool continues = false;            ///< Drawn on from the piece before without lifting.
};

struct Figure {
  std::string name;  ///< Its key: the text "tracing_figure_<name>".
  std::vector<Piece> pieces;
};

/// Builders of pieces.
Piece StraightLine(Vector2 from, Vector2 to, bool continues = false);
Piece Bezier(Vector2 from, Vector2 fromTangent, Vector2 toTangent, Vector2 to, bool continues = false);
Piece Spot(Vector2 at);
/// An arc about `center`, from `fromDegrees` to `toDegrees` (anticlockwise when rising), in curves of at most a
/// quarter turn that continue each other. The first continues what came before when `continues` is set.
std::vector<Piece> Arc(Vector2 center, Vector2 radius, float fromDegrees, float toDegrees, bool continues = false);

/// The points of a piece, sampled as the container will sample it; for painting its picture.
std::vector<Vector2> Sample(const Piece& piece);

Figure Letter(char letter);
/// A letter of the Hebrew alphabet by its name ("vav", "reish", ...), in print, its strokes as a child is taught them.
Figure HebrewLetter(std::string_view name);
/// A letter of the Arabic alphabet by its name ("alif", "ba", ...), in its form on its own, drawn from right to left,
/// its dots after its body.
Figure ArabicLetter(std::string_view name);
Figure Digit(int digit);
enum class Shape { Line, Dots, Wave, Square, Triangle, Circle, Heart, Star, House };
Figure MakeShape(Shape shape);
/// The figure turned over left to right, each stroke drawn the other way across: for readers of right-to-left
/// languages, whose strokes across begin on the right.
Figure Mirrored(Figure figure);

/// A figure of many geometries, for the demonstration of the kit: a rocket under a starry arc.
Figure DemoFigure();

}  // namespace orvessa::content::tracing
