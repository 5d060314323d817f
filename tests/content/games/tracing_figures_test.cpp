#include "content/games/tracing/figures.h"

#include <gtest/gtest.h>

namespace orvessa::content::tracing {
namespace {

/// Every letter of every alphabet that a level asks for: it fits the board, and a stroke that goes on without lifting
/// begins where the one before it ends.
TEST(TracingFiguresTest, LettersOfEachAlphabetFitTheBoardAndJoinUp) {
  std::vector<Figure> figures;
  for (const char letter : std::string("LTiCAEOS")) figures.push_back(Letter(letter));
  for (const auto name : {"vav", "reish", "dalet", "beit", "hey", "kaf", "lamed", "taf"})
    figures.push_back(HebrewLetter(name));
  for (const auto name : {"alif", "ba", "ta", "nun", "dal", "ra", "lam", "tha"}) figures.push_back(ArabicLetter(name));
  for (const Figure& figure : figures) {
    SCOPED_TRACE(figure.name);
    ASSERT_FALSE(figure.pieces.empty());
    EXPECT_FALSE(figure.pieces.front().continues);
    for (size_t i = 0; i < figure.pieces.size(); ++i) {
      for (const Vector2 point : Sample(figure.pieces[i])) {
        EXPECT_LE(std::abs(point.x), 3.2f) << "piece " << i;
        EXPECT_LE(std::abs(point.y), 3.2f) << "piece " << i;
      }
      if (i > 0 && figure.pieces[i].continues)
        EXPECT_LT(Distance(figure.pieces[i].start, figure.pieces[i - 1].end), 1e-3f) << "piece " << i;
    }
  }
}

/// For right-to-left readers the first strokes run the other way across, and a curve keeps its shape.
TEST(TracingFiguresTest, AMirroredFigureIsTheSameFigureSeenFromBehind) {
  const Figure wave = MakeShape(Shape::Wave);
  const Figure mirrored = Mirrored(wave);
  ASSERT_EQ(mirrored.pieces.size(), wave.pieces.size());
  EXPECT_GT(mirrored.pieces.front().start.x, 0);
  for (size_t i = 0; i < wave.pieces.size(); ++i) {
    const auto points = Sample(wave.pieces[i]), turned = Sample(mirrored.pieces[i]);
    ASSERT_EQ(points.size(), turned.size());
    for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(Distance(turned[k], {-points[k].x, points[k].y}), 1e-5f);
  }
}

}  // namespace
}  // namespace orvessa::content::tracing
