/*
 * Turns letters, digits and shapes into ordered lists of lines, curves and dots for a child to
 * trace. The small builders make single pieces, Arc chains curves into elliptical sweeps, and the
 * figure functions combine both with hand-placed coordinates. Pieces are drawn in list order, and
 * the continues flag alone tells whether a piece goes on with the stroke before it or begins a new
 * one. Letters and digits that have no drawing throw std::invalid_argument.
 */
#include "content/games/tracing/figures.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/scalar.h"

namespace orvessa::content::tracing {
namespace {

using Type = games::Geometry::Type;

void Append(std::vector<Piece>& pieces, std::vector<Piece> more) {
  pieces.insert(pieces.end(), more.begin(), more.end());
}

/// A closed outline through the corners, in one stroke.
std::vector<Piece> Outline(std::initializer_list<Vector2> corners) {
  std::vector<Piece> pieces;
  const std::vector<Vector2> points(corners);
  // The modulo joins the last corner to the first: four corners give four lines, the last from
  // corner 3 to corner 0. Only the first line lifts, and an empty list gives no pieces.
  for (std::size_t i = 0; i < points.size(); ++i) {
    pieces.push_back(StraightLine(points[i], points[(i + 1) % points.size()], i > 0));
  }
  return pieces;
}

}  // namespace

Piece StraightLine(Vector2 from, Vector2 to, bool continues) {
  return {.type = Type::Line, .start = from, .end = to, .continues = continues};
}

// Both tangents are points of the figure, not offsets from the ends: from {1, -0.9}, a first
// tangent of {1.3, -1.4} sends the curve down and to the right.
Piece Bezier(Vector2 from, Vector2 fromTangent, Vector2 toTangent, Vector2 to, bool continues) {
  return {.type = Type::Curve,
          .start = from,
          .end = to,
          .startTangent = fromTangent,
          .endTangent = toTangent,
          .continues = continues};
}

Piece Spot(Vector2 at) { return {.type = Type::Dot, .start = at, .end = at}; }

// Cuts the sweep into equal parts and fits one cubic curve to each. A falling sweep makes the step
// negative, and the reach with it, so the same formulas draw clockwise. Different x and y radii
// give an ellipse.
std::vector<Piece> Arc(Vector2 center, Vector2 radius, float fromDegrees, float toDegrees, bool continues) {
  std::vector<Piece> pieces;
  // 270 degrees make 3 parts, and 250 degrees make 2.78, rounded up to 3 parts of 83.3. The small
  // subtraction keeps a rounding error at an exact multiple of 90 from adding a part. The minimum
  // of 1 prevents a division by zero when both angles are equal.
  const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(toDegrees - fromDegrees) / 90 - 1e-3f)));
  const float step = (toDegrees - fromDegrees) / static_cast<float>(parts) * kDegToRad;
  // The control points of a circular arc of this angle lie this far along its tangents.
  const float reach = 4.0f / 3 * std::tan(step / 4);
  const auto at = [&](float angle) { return center + Vector2{radius.x * std::cos(angle), radius.y * std::sin(angle)}; };
  const auto tangent = [&](float angle) { return Vector2{-radius.x * std::sin(angle), radius.y * std::cos(angle)}; };
  for (int i = 0; i < parts; ++i) {
    const float a = fromDegrees * kDegToRad + step * static_cast<float>(i), b = a + step;
    // Control points lie ahead of the start and behind the end, hence the plus and the minus.
    // Neighbouring parts share the tangent at their joint, which keeps the sweep smooth.
    pieces.push_back(Bezier(at(a), at(a) + tangent(a) * reach, at(b) - tangent(b) * reach, at(b), continues || i > 0));
  }
  return pieces;
}

std::vector<Vector2> Sample(const Piece& piece) {
  // A dot gives its one point twice: a segment without length, which still lets a painter put a
  // disc there.
  if (piece.type != Type::Curve) return {piece.start, piece.end};
  std::vector<Vector2> points;
  for (int i = 0; i <= 48; ++i) {
    const Vector3 point = games::MathHelper::CalculateCubicBezierPoint(
        static_cast<float>(i) / 48, Vector3::From(piece.start), Vector3::From(piece.startTangent),
        Vector3::From(piece.endTangent), Vector3::From(piece.end));
    points.push_back(point.XY());
  }
  return points;
}

// Knows L, T, C, O, A, E, S and the small i. Case matters, and any other character throws.
Figure Letter(char letter) {
  Figure figure{.name = std::string("letter_") + letter};
  auto& p = figure.pieces;
  switch (letter) {
    case 'L':
      p = {StraightLine({-1.2f, 2.6f}, {-1.2f, -2.4f}), StraightLine({-1.2f, -2.4f}, {1.6f, -2.4f}, true)};
      break;
    case 'T':
      p = {StraightLine({-2, 2.4f}, {2, 2.4f}), StraightLine({0, 2.4f}, {0, -2.6f})};
      break;
    case 'C':
      Append(p, Arc({0.2f, 0}, {2.1f, 2.5f}, 45, 315));
      break;
    case 'O':
      Append(p, Arc({0, 0}, {2, 2.5f}, 90, 450));
      break;
    case 'A':
      p = {StraightLine({0, 2.6f}, {-2, -2.5f}), StraightLine({0, 2.6f}, {2, -2.5f}),
           StraightLine({-1.2f, -0.4f}, {1.2f, -0.4f})};
      break;
    case 'E':
      p = {StraightLine({1.6f, 2.5f}, {-1.4f, 2.5f}), StraightLine({-1.4f, 2.5f}, {-1.4f, -2.5f}, true),
           StraightLine({-1.4f, -2.5f}, {1.6f, -2.5f}, true), StraightLine({-1.4f, 0}, {1.1f, 0})};
      break;
    case 'S':
      // The upper bowl turns anticlockwise and ends at 270 degrees, which is {0, 0}. The lower one
      // starts at 90 degrees, also {0, 0}, and turns clockwise, so the stroke goes on without a
      // gap.
      Append(p, Arc({0, 1.25f}, {1.6f, 1.25f}, 20, 270));
      Append(p, Arc({0, -1.25f}, {1.7f, 1.25f}, 90, -160, true));
      break;
    case 'i':
      p = {Spot({0, 2.2f}), StraightLine({0, 0.9f}, {0, -2.5f})};
      break;
    default:
      throw std::invalid_argument(std::string("No letter ") + letter);
  }
  return figure;
}

Figure HebrewLetter(std::string_view name) {
  Figure figure{.name = "letter_he_" + std::string(name)};
  auto& p = figure.pieces;
  // The roof of a letter, drawn from the left, that turns down into its right side.
  const auto roofAndSide = [&](float left, float right, float bottom, bool continues) {
    p.push_back(StraightLine({left, 2.3f}, {right - 0.7f, 2.3f}, continues));
    // The first control point is level with the roof and the second straight above the side, so
    // the corner joins both without a kink.
    p.push_back(Bezier({right - 0.7f, 2.3f}, {right - 0.2f, 2.3f}, {right, 2.1f}, {right, 1.6f}, true));
    p.push_back(StraightLine({right, 1.6f}, {right, bottom}, true));
  };
  if (name == "vav") {
    p = {StraightLine({-0.7f, 2.3f}, {0.3f, 2.3f}), StraightLine({0.3f, 2.3f}, {0.3f, -2.5f}, true)};
  } else if (name == "reish") {
    roofAndSide(-1.9f, 1.7f, -2.5f, false);
  } else if (name == "dalet") {
    p = {StraightLine({-2, 2.3f}, {2.2f, 2.3f}), StraightLine({1.3f, 2.3f}, {1.3f, -2.5f})};
  } else if (name == "beit") {
    roofAndSide(-1.9f, 1.5f, -2.2f, false);
    p.push_back(StraightLine({1.5f, -2.2f}, {-2, -2.2f}, true));
  } else if (name == "hey") {
    roofAndSide(-2, 1.7f, -2.5f, false);
    // This leg starts at 0.8, well below the roof at 2.3. The gap tells the letter from taf, whose
    // leg touches the roof.
    p.push_back(StraightLine({-1.4f, 0.8f}, {-1.4f, -2.5f}));
  } else if (name == "kaf") {
    p.push_back(StraightLine({-1.9f, 2.4f}, {-0.3f, 2.4f}));
    // Half a turn clockwise from {-0.3, 2.4} to {-0.3, -2.4}. The lines before and after meet it
    // there, so a new centre or radius must move them too.
    Append(p, Arc({-0.3f, 0}, {1.9f, 2.4f}, 90, -90, true));
    p.push_back(StraightLine({-0.3f, -2.4f}, {-1.9f, -2.4f}, true));
  } else if (name == "lamed") {
    p = {StraightLine({-1.5f, 2.9f}, {-1.5f, 1}), StraightLine({-1.5f, 1}, {1.2f, 1}, true),
         Bezier({1.2f, 1}, {2, 1}, {1.6f, -1.4f}, {-0.3f, -2.6f}, true)};
  } else if (name == "taf") {
    roofAndSide(-2, 1.7f, -2.5f, false);
    p.push_back(StraightLine({-1.1f, 2.3f}, {-1.1f, -2.5f}));
    p.push_back(StraightLine({-1.1f, -2.5f}, {-1.9f, -2.5f}, true));
  } else {
    throw std::invalid_argument("No Hebrew letter " + std::string(name));
  }
  return figure;
}

Figure ArabicLetter(std::string_view name) {
  Figure figure{.name = "letter_ar_" + std::string(name)};
  auto& p = figure.pieces;
  // The boat of ba, ta and tha: down from its right tip, along the line to the left, and up to its left tip.
  const auto boat = [&] {
    p.push_back(Bezier({2.4f, 0.7f}, {2.5f, -0.6f}, {1.7f, -1}, {0.7f, -1}));
    p.push_back(StraightLine({0.7f, -1}, {-1.4f, -1}, true));
    p.push_back(Bezier({-1.4f, -1}, {-2.2f, -1}, {-2.5f, -0.6f}, {-2.5f, 0.4f}, true));
  };
  if (name == "alif") {
    p = {StraightLine({0, 2.6f}, {0, -2.4f})};
  } else if (name == "ba") {
    // Three letters share this body and differ only in their dots: one below, two above or three
    // above.
    boat();
    p.push_back(Spot({0, -2.1f}));
  } else if (name == "ta") {
    boat();
    p.push_back(Spot({0.5f, 1.1f}));
    p.push_back(Spot({-0.5f, 1.1f}));
  } else if (name == "tha") {
    boat();
    p.push_back(Spot({0.6f, 1.1f}));
    p.push_back(Spot({-0.6f, 1.1f}));
    p.push_back(Spot({0, 2}));
  } else if (name == "nun") {
    // Clockwise through 200 degrees: down from the right tip to y = -1.8 and up to the left tip,
    // open at the top.
    Append(p, Arc({0, 0.5f}, {1.9f, 2.3f}, 10, -190));
    p.push_back(Spot({0, 0.9f}));
  } else if (name == "dal") {
    p = {StraightLine({-0.5f, 1.9f}, {1, -0.9f}), Bezier({1, -0.9f}, {1.3f, -1.4f}, {0.9f, -1.6f}, {0.3f, -1.6f}, true),
         StraightLine({0.3f, -1.6f}, {-1.6f, -1.6f}, true)};
  } else if (name == "ra") {
    p = {Bezier({1, 1.4f}, {1.4f, -0.4f}, {0.6f, -2}, {-1.7f, -2.6f})};
  } else if (name == "lam") {
    p = {StraightLine({1.4f, 2.8f}, {1.4f, -0.6f}),
         Bezier({1.4f, -0.6f}, {1.4f, -2.7f}, {-1.9f, -2.9f}, {-2, -0.4f}, true)};
  } else {
    throw std::invalid_argument("No Arabic letter " + std::string(name));
  }
  return figure;
}

Figure Digit(int digit) {
  Figure figure{.name = "digit_" + std::to_string(digit)};
  auto& p = figure.pieces;
  switch (digit) {
    case 0:
      Append(p, Arc({0, 0}, {1.8f, 2.6f}, 90, 450));
      break;
    case 1:
      p = {StraightLine({-1.1f, 1.5f}, {0.3f, 2.6f}), StraightLine({0.3f, 2.6f}, {0.3f, -2.6f}, true)};
      break;
    case 2:
      Append(p, Arc({0, 1.1f}, {1.6f, 1.5f}, 160, -40));
      // Starts at the arc's computed end, about {1.23, 0.14}, so the two still meet if the arc
      // changes. The point is copied before push_back can move the vector's storage.
      p.push_back(StraightLine(p.back().end, {-1.7f, -2.5f}, true));
      p.push_back(StraightLine({-1.7f, -2.5f}, {1.8f, -2.5f}, true));
      break;
    case 3:
      Append(p, Arc({0, 1.3f}, {1.5f, 1.25f}, 150, -90));
      Append(p, Arc({0, -1.2f}, {1.7f, 1.35f}, 90, -150, true));
      break;
    case 5:
      p = {StraightLine({1.6f, 2.5f}, {-1.3f, 2.5f}), StraightLine({-1.3f, 2.5f}, {-1.5f, 0.3f}, true)};
      Append(p, Arc({0, -0.9f}, {1.7f, 1.6f}, 135, -150, true));
      break;
    case 7:
      p = {StraightLine({-1.8f, 2.5f}, {1.8f, 2.5f}), StraightLine({1.8f, 2.5f}, {-0.6f, -2.6f}, true)};
      break;
    case 8:
      // Two loops, each a stroke of its own begun at its right side. They touch at {0, 0.1}, which
      // is 1.3 - 1.2 and also -1.25 + 1.35.
      Append(p, Arc({0, 1.3f}, {1.3f, 1.2f}, 0, 360));
      Append(p, Arc({0, -1.25f}, {1.6f, 1.35f}, 0, -360));
      break;
    default:
      throw std::invalid_argument("No digit " + std::to_string(digit));
  }
  return figure;
}

Figure MakeShape(Shape shape) {
  Figure figure;
  auto& p = figure.pieces;
  // There is no default, so a new Shape needs a case here; without one the figure comes back with
  // no name and no pieces.
  switch (shape) {
    case Shape::Line:
      figure.name = "line";
      p = {StraightLine({-2.4f, 0}, {2.4f, 0})};
      break;
    case Shape::Dots:
      figure.name = "dots";
      p = {Spot({-2, 0}), Spot({0, 0}), Spot({2, 0})};
      break;
    case Shape::Wave:
      figure.name = "wave";
      p = {Bezier({-2.6f, 0}, {-1.8f, 2.4f}, {-0.8f, 2.4f}, {0, 0}),
           Bezier({0, 0}, {0.8f, -2.4f}, {1.8f, -2.4f}, {2.6f, 0}, true)};
      break;
    case Shape::Square:
      figure.name = "square";
      p = Outline({{-2.2f, 2.2f}, {-2.2f, -2.2f}, {2.2f, -2.2f}, {2.2f, 2.2f}});
      break;
    case Shape::Triangle:
      figure.name = "triangle";
      p = Outline({{0, 2.6f}, {-2.5f, -2}, {2.5f, -2}});
      break;
    case Shape::Circle:
      figure.name = "circle";
      Append(p, Arc({0, 0}, {2.4f, 2.4f}, 90, 450));
      break;
    case Shape::Heart:
      figure.name = "heart";
      p = {Bezier({0, 1.2f}, {-0.8f, 3.2f}, {-3.6f, 2.2f}, {-2.2f, -0.2f}),
           StraightLine({-2.2f, -0.2f}, {0, -2.6f}, true), StraightLine({0, -2.6f}, {2.2f, -0.2f}, true),
           Bezier({2.2f, -0.2f}, {3.6f, 2.2f}, {0.8f, 3.2f}, {0, 1.2f}, true)};
      break;
    case Shape::Star: {
      figure.name = "star";
      std::vector<Vector2> tips;
      for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees, two fifths of a turn, put the tips at 90, 234, 18, 162 and 306
        // degrees. Joined in that order, the lines cross and form a five-pointed star in one
        // stroke.
        const float angle = (90 + 144.0f * static_cast<float>(i)) * kDegToRad;
        tips.push_back({2.7f * std::cos(angle), 2.7f * std::sin(angle) - 0.2f});
      }
      for (int i = 0; i < 5; ++i) p.push_back(StraightLine(tips[i], tips[(i + 1) % 5], i > 0));
      break;
    }
    case Shape::House:
      figure.name = "house";
      p = Outline({{-2, 0.6f}, {-2, -2.5f}, {2, -2.5f}, {2, 0.6f}});
      p.push_back(StraightLine({-2.4f, 0.4f}, {0, 2.7f}));
      p.push_back(StraightLine({0, 2.7f}, {2.4f, 0.4f}, true));
      break;
  }
  return figure;
}

// Flips every point but keeps the order and the continues flags, so joined strokes stay joined: a
// line from -2.4 to 2.4 now runs from 2.4 to -2.4. The name, and so the text key, is unchanged.
Figure Mirrored(Figure figure) {
  const auto turn = [](Vector2& point) { point.x = -point.x; };
  for (Piece& piece : figure.pieces) {
    for (Vector2* point : {&piece.start, &piece.end, &piece.startTangent, &piece.endTangent}) turn(*point);
  }
  return figure;
}

Figure DemoFigure() {
  Figure figure{.name = "rocket"};
  auto& p = figure.pieces;
  // The hull: a nose cone and two sides, down to the base.
  p.push_back(Bezier({0, 2.7f}, {-0.9f, 2.1f}, {-0.9f, 1.2f}, {-0.8f, 0.4f}));
  p.push_back(StraightLine({-0.8f, 0.4f}, {-0.8f, -1.6f}, true));
  p.push_back(StraightLine({-0.8f, -1.6f}, {0.8f, -1.6f}, true));
  p.push_back(StraightLine({0.8f, -1.6f}, {0.8f, 0.4f}, true));
  p.push_back(Bezier({0.8f, 0.4f}, {0.9f, 1.2f}, {0.9f, 2.1f}, {0, 2.7f}, true));
  // A round window.
  Append(p, Arc({0, 0.9f}, {0.35f, 0.35f}, 90, 450));
  // Two fins.
  p.push_back(StraightLine({-0.8f, -0.6f}, {-1.5f, -1.9f}));
  p.push_back(StraightLine({-1.5f, -1.9f}, {-0.8f, -1.6f}, true));
  p.push_back(StraightLine({0.8f, -0.6f}, {1.5f, -1.9f}));
  p.push_back(StraightLine({1.5f, -1.9f}, {0.8f, -1.6f}, true));
  // The flame.
  p.push_back(Bezier({-0.5f, -1.7f}, {-0.6f, -2.3f}, {-0.2f, -2.6f}, {0, -2.9f}));
  p.push_back(Bezier({0, -2.9f}, {0.2f, -2.6f}, {0.6f, -2.3f}, {0.5f, -1.7f}, true));
  // An arc of stars over it: a dot and a small cross each.
  for (int i = 0; i < 7; ++i) {
    // Seven stars from 160 down to 22 degrees, which runs from left to right.
    const float angle = (160 - 23.0f * static_cast<float>(i)) * kDegToRad;
    const Vector2 star{2.4f * std::cos(angle), 2.2f * std::sin(angle) + 0.3f};
    p.push_back(Spot(star));
    p.push_back(StraightLine(star + Vector2{-0.25f, 0}, star + Vector2{0.25f, 0}));
    p.push_back(StraightLine(star + Vector2{0, 0.25f}, star + Vector2{0, -0.25f}));
  }
  // The ground.
  p.push_back(StraightLine({-2.8f, -2.8f}, {2.8f, -2.8f}));
  return figure;
}

}  // namespace orvessa::content::tracing
