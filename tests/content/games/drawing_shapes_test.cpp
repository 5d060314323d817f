#include "content/games/drawing/drawing_shapes.h"

#include <gtest/gtest.h>

#include <set>

namespace orvessa::content::drawing {
namespace {

using games::GraphMotorData;
using games::GraphMotorModel;
using Type = GraphMotorData::Cell::Type;

constexpr float kWidth = 600;

/// Draws the shape as a careful player would: along each link in small steps, lifting only where it breaks.
float DrawAlongTheLinks(const std::shared_ptr<const GraphMotorData>& data) {
  GraphMotorModel model;
  model.data = data;
  model.maxPathBreaks = data->minStepsToComplete;
  model.Setup();
  const auto& links = data->requiredLinks.links;
  for (size_t i = 0; i < links.size(); ++i) {
    if (i == 0 || links[i].point1 != links[i - 1].point2) {
      if (i > 0) model.StopPathUpdate();
      model.StartPathUpdate(links[i].point1);
    }
    const Vector2 from = model.GetCenterForCell(links[i].point1, kWidth);
    const Vector2 to = model.GetCenterForCell(links[i].point2, kWidth);
    for (int step = 1; step <= 20; ++step) model.UpdateUserPath(kWidth, Lerp(from, to, step / 20.0f));
    if (model.pathLinks.size() != i + 1) return -1;  // A link connected something else on the way.
  }
  model.StopPathUpdate();
  return model.EvaluatePerformance();
}

template <class Catalogue>
void CheckCatalogue(const Catalogue& catalogue, size_t count) {
  ASSERT_EQ(catalogue.entries.size(), count);
  std::set<std::string> ids;
  for (const auto& item : catalogue.entries) {
    for (const auto& model : {item.entry.model, item.entry.rtlModel}) {
      if (!model) continue;
      const GraphMotorData& data = *model->data;
      SCOPED_TRACE(data.modelId);
      EXPECT_TRUE(ids.insert(data.modelId).second);
      EXPECT_GE(data.columns(), 2);  // The metrics' scale is the width of the bottom row.
      EXPECT_EQ(model->GetMaxPathBreak(), data.minStepsToComplete);
      EXPECT_FLOAT_EQ(DrawAlongTheLinks(model->data), 1);
      // Every anchor belongs to the shape.
      std::set<std::pair<int, int>> used;
      for (const auto& link : data.requiredLinks.links) {
        used.insert({link.point1.x, link.point1.y});
        used.insert({link.point2.x, link.point2.y});
      }
      for (int index = 0; index < static_cast<int>(data.cells.size()); ++index) {
        const Vector2Int cell = data.GetCellGridIndex(index);
        EXPECT_EQ(data.cells[static_cast<size_t>(index)].type != Type::None, used.contains({cell.x, cell.y}));
      }
    }
  }
}

TEST(DrawingShapesTest, EveryShapeCanBeDrawnAsItIsMeant) {
  CheckCatalogue(Shapes(), 9);
  CheckCatalogue(Numbers(), 10);
  CheckCatalogue(Letters(), 27);
}

TEST(DrawingShapesTest, ShapesWithADirectionHaveAMirroredVariant) {
  for (const auto& item : Shapes().entries) {
    const auto& model = item.entry.model;
    const bool symmetric =
        model->data->modelId == "shape_vertical" || model->data->modelId.starts_with("shape_diagonal");
    EXPECT_EQ(item.entry.rtlModel == nullptr, symmetric) << model->data->modelId;
  }
}

}  // namespace
}  // namespace orvessa::content::drawing
