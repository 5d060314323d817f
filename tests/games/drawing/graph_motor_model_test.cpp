/*
 * Tests the drawing game's data and model without a scene: grid indices, mapping canvas points to
 * cells, connecting anchors along a stroke, and judging the links drawn. `Shape` builds a grid
 * with its required links, `ModelOf` sets a model up on it, and `Draw` runs one stroke through
 * start, updates and stop. Some tests write `pathLinks` themselves, to check the judging apart
 * from the drawing. Canvas points are measured from the middle of the board.
 */
#include "games/drawing/graph_motor_model.h"

#include <gtest/gtest.h>

namespace orvessa::games {
namespace {

using Type = GraphMotorData::Cell::Type;
using Link = GraphMotorData::PathLink;
using Cell = Vector2Int;

constexpr float kWidth = 300;  // Cells of 100 units on a 3-column board.

/// A grid whose listed cells are anchors, and the shape of those links.
std::shared_ptr<GraphMotorData> Shape(Vector2Int size, std::vector<Link> links, std::vector<Cell> extra = {}) {
  // The grid size comes first, since `UpdateCells` makes the cells that `mark` then writes to. The
  // links are moved into the data last, after the loop has read them.
  auto data = std::make_shared<GraphMotorData>();
  data->gridSize = size;
  data->UpdateCells();
  const auto mark = [&](Cell cell) {
    data->cells[static_cast<size_t>(data->GetIndexFor(cell.x, cell.y))].type = Type::PatternAnchor;
  };
  for (const Link& link : links) {
    mark(link.point1);
    mark(link.point2);
  }
  for (Cell cell : extra) mark(cell);
  data->requiredLinks.links = std::move(links);
  return data;
}

GraphMotorModel ModelOf(std::shared_ptr<GraphMotorData> data, bool lenient = false) {
  GraphMotorModel model;
  model.data = std::move(data);
  model.allowErrors = lenient;
  // Comes after the data is in place, because it works out from the grid which cells can be
  // connected.
  model.Setup();
  return model;
}

/// Draws the cells as one stroke, the pointer resting on each centre.
void Draw(GraphMotorModel& model, std::vector<Cell> cells) {
  // The first cell opens the stroke by itself, without a pointer position, so the list must not be
  // empty. Stopping closes the stroke, which makes two calls two strokes.
  model.StartPathUpdate(cells.front());
  for (size_t i = 1; i < cells.size(); ++i) model.UpdateUserPath(kWidth, model.GetCenterForCell(cells[i], kWidth));
  model.StopPathUpdate();
}

TEST(GraphMotorDataTest, IndicesAreRowMajorAndCellsOutsideTheGridAreEmpty) {
  const auto data = Shape({3, 2}, {{{0, 0}, {1, 1}}});
  // Index 4 on a board three wide is row 1, column 1, as 1 * 3 + 1 = 4.
  EXPECT_EQ(data->GetCellGridIndex(4), (Cell{1, 1}));
  EXPECT_EQ(data->GetIndexFor(1, 1), 4);
  EXPECT_EQ(data->GetCellAtGridIndex({1, 1}).type, Type::PatternAnchor);
  // A negative column would otherwise land on a cell of the row below.
  for (Cell outside : {Cell{-1, 1}, Cell{3, 0}, Cell{0, -1}, Cell{0, 2}})
    EXPECT_EQ(data->GetCellAtGridIndex(outside).type, Type::None) << outside.x << "," << outside.y;

  const auto model = ModelOf(data);
  EXPECT_EQ(model.validCells, (std::vector<Cell>{{0, 0}, {1, 1}}));
}

TEST(GraphMotorDataTest, LinksAreDirectedButHashAlike) {
  const Link forward{{0, 0}, {1, 2}}, backward{{1, 2}, {0, 0}};
  EXPECT_NE(forward, backward);
  // Equal hashes for both directions mean that a hash alone cannot tell them apart; the comparison
  // has to.
  EXPECT_EQ(forward.Hash(), backward.Hash());
  EXPECT_EQ(forward.ToString(), "[(0, 0),(1, 2)]");
}

TEST(GraphMotorModelTest, CanvasPointsMapToCellsByTruncation) {
  const auto model = ModelOf(Shape({3, 2}, {{{0, 0}, {2, 1}}}));
  // Half a cell left of the grid still truncates to column 0, but is too far from its centre to catch.
  const Vector2 left{-kWidth / 2 - 50, -50};
  // The board's left edge is at -150, so x = -200 gives -50 / 100 = -0.5, which truncates to 0
  // where rounding down would give -1. The column's centre at -100 is 100 units away.
  EXPECT_EQ(model.GetCellFromCanvasPoint(kWidth, left).x, 0);
  EXPECT_FALSE(model.IsPointInRangeFromCellCenter(left, kWidth));
  // Column 2: -150 + 2 * 100 + 50 = 100. Row 1 of two: -100 + 100 + 50 = 50.
  EXPECT_EQ(model.GetCenterForCell({2, 1}, kWidth), (Vector2{100, 50}));
  EXPECT_TRUE(model.IsPointInRangeFromCellCenter({100 + 46, 50}, kWidth));
  EXPECT_FALSE(model.IsPointInRangeFromCellCenter({100 + 47, 50}, kWidth));  // The catch radius is 50 - 3.
  // (300 + 150) / 100 truncates to column 4, beyond the last column, 2.
  EXPECT_FALSE(model.IsCellInGrid(model.GetCellFromCanvasPoint(kWidth, {kWidth, 0})));
}

TEST(GraphMotorModelTest, AFastMoveAcrossAnAnchorConnectsIt) {
  auto model = ModelOf(Shape({3, 1}, {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}));
  model.StartPathUpdate({0, 0});
  // From the first anchor across the second to the space beyond the board, in one frame.
  const auto result = model.UpdateUserPath(kWidth, {kWidth, 0});
  EXPECT_TRUE(result.didChange);
  EXPECT_EQ(result.currentCell, (Cell{1, 0}));
  EXPECT_EQ(model.pathLinks, (std::vector<Link>{{{0, 0}, {1, 0}}}));
}

TEST(GraphMotorModelTest, AStrokeThatConnectsNothingMoreIsNotCounted) {
  auto model = ModelOf(Shape({3, 1}, {{{0, 0}, {1, 0}}}));
  model.StartPathUpdate({0, 0});
  model.UpdateUserPath(kWidth, {-100, 40});  // Still on the start cell, off its catch circle.
  model.StopPathUpdate();
  // The stroke leaves no trace: it uses up none of the allowed strokes, and its start cell is
  // released again.
  EXPECT_TRUE(model.pathBreaks.empty());
  EXPECT_TRUE(model.connectedPoints.empty());
  EXPECT_EQ(model.lastValidCell, GraphMotorModel::invalidCell);
}

TEST(GraphMotorModelTest, ACellThatTheNextLinkEndsAtStaysConnectable) {
  // A→B, C→B: B is needed again as the end of the second link.
  const Cell a{0, 0}, b{1, 0}, c{2, 0};
  auto model = ModelOf(Shape({3, 1}, {{a, b}, {c, b}}));
  model.maxPathBreaks = 2;
  Draw(model, {a, b});
  // Already connected once, but the second link still ends here. If it were closed now, the shape
  // could not be completed.
  EXPECT_TRUE(model.IsCellValid(b));
  Draw(model, {c, b});
  EXPECT_EQ(model.EvaluatePerformance(), 1);
}

TEST(GraphMotorModelTest, JudgingTable) {
  const Cell a{0, 0}, b{1, 0}, c{2, 0}, d{0, 1};
  const std::vector<Link> shape = {{a, b}, {b, c}};
  struct Case {
    const char* name;
    bool lenient;
    std::vector<Link> drawn;
    float required, wrong, performance;
  };
  // In the lenient rows each wrong link costs 0.1, taken off the share of required links drawn:
  // two extras give 1 - 0.2 = 0.8, and one of two links gives 0.5. The reversed link would come to
  // -0.1 but is held at 0.
  const Case cases[] = {
      {"exact", false, {{a, b}, {b, c}}, 1, 0, 1},
      {"reversed link, strict", false, {{b, a}}, 0, 1, 0},
      {"reversed link, lenient", true, {{b, a}}, 0, 0.1f, 0},
      {"one too many, strict", false, {{a, b}, {b, c}, {c, d}}, 0, 1, -1},
      {"half, lenient", true, {{a, b}}, 0.5f, 0, 0.5f},
      {"all and two extra, lenient", true, {{a, b}, {c, d}, {d, a}, {b, c}}, 1, 0.2f, 0.8f},
  };
  for (const Case& test : cases) {
    auto model = ModelOf(Shape({3, 2}, shape, {d}), test.lenient);
    // Set directly, so that the table judges exactly these links whatever the stroke rules would
    // have connected.
    model.pathLinks = test.drawn;
    EXPECT_FLOAT_EQ(model.EvaluateRequiredLinks(), test.required) << test.name;
    EXPECT_FLOAT_EQ(model.EvaluateWrongLinks(), test.wrong) << test.name;
    EXPECT_FLOAT_EQ(model.EvaluatePerformance(), test.performance) << test.name;
  }
  // In single precision, 1 - 0.2 passes a minimum of 0.8.
  auto model = ModelOf(Shape({3, 2}, shape, {d}), true);
  model.pathLinks = {{a, b}, {c, d}, {d, a}, {b, c}};
  EXPECT_GE(model.EvaluatePerformance(), model.minScore);
}

TEST(GraphMotorModelTest, StrokeLimitsAndTargets) {
  const Cell a{0, 0}, b{1, 0}, c{2, 0}, d{2, 1};
  auto model = ModelOf(Shape({3, 2}, {{a, b}, {c, d}}));
  // Works on a copy of the data and then swaps it in. The grid stays the same, so what `Setup`
  // derived from it still fits.
  model.data = [&] {
    auto data = std::make_shared<GraphMotorData>(*model.data);
    data->minStepsToComplete = 3;
    return data;
  }();
  model.maxPathBreaks = 0;
  // A limit of zero or less counts as not set, and the data's own number of steps takes its place.
  // A model without data falls back to 10.
  EXPECT_EQ(model.GetMaxPathBreak(), 3);
  model.maxPathBreaks = -2;
  EXPECT_EQ(model.GetMaxPathBreak(), 3);
  GraphMotorModel bare;
  bare.maxPathBreaks = 0;
  EXPECT_EQ(bare.GetMaxPathBreak(), 10);

  // Two strokes are needed for two separate links.
  model.maxPathBreaks = 1;
  EXPECT_FALSE(model.CanFinishWithLeftMoves());
  model.maxPathBreaks = 2;
  EXPECT_TRUE(model.CanFinishWithLeftMoves());
  // The target is the end of the next required link, not its start, so before anything is drawn it
  // is `b`.
  EXPECT_EQ(model.GetNextTargetAnchor(), b);
  Draw(model, {a, b});
  Draw(model, {c, d});
  // Both strokes are spent, which still counts as within the limit; only a further one would
  // exceed it.
  EXPECT_EQ(model.GetRemainingPathBreaks(), 0);
  EXPECT_TRUE(model.InMaxPathBreaks());
  EXPECT_EQ(model.GetNextTargetAnchor(), d);
  model.pathLinks.push_back({d, a});
  EXPECT_EQ(model.GetNextTargetAnchor(), d);  // Clamped to the last required link.
}

TEST(GraphMotorModelTest, ASegmentOfNoLengthTouchesNothing) {
  // Even a circle centred on the point itself gives no hit, so a pointer that rests cannot connect
  // anything by this test.
  EXPECT_FALSE(GraphMotorModel::FindLineCircleIntersections({0, 0}, 10, {0, 0}, {0, 0}));
  EXPECT_TRUE(GraphMotorModel::FindLineCircleIntersections({5, 9}, 10, {0, 0}, {10, 0}));
  // This circle reaches to x = 5 and so overlaps the segment, but its centre lies before the
  // segment's start, and that is no hit.
  EXPECT_FALSE(GraphMotorModel::FindLineCircleIntersections({-5, 0}, 10, {0, 0}, {10, 0}));
}

TEST(GraphMotorModelTest, CopiesTakeTheTuningButNotTheAttempt) {
  auto model = ModelOf(Shape({3, 1}, {{{0, 0}, {1, 0}}}));
  model.minScore = 0.5f;
  model.guidanceOverride.fadedLine = true;
  Draw(model, {{0, 0}, {1, 0}});
  const GraphMotorModel copy = model.Copy();
  EXPECT_EQ(copy.minScore, 0.5f);
  EXPECT_TRUE(copy.guidanceOverride.fadedLine);
  EXPECT_EQ(copy.data, model.data);
  EXPECT_TRUE(copy.pathLinks.empty());
  // The copy shares the data but has no connectable cells yet, so it needs `Setup` before it can
  // be drawn on.
  EXPECT_TRUE(copy.validCells.empty());
}

}  // namespace
}  // namespace orvessa::games
