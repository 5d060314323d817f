/*
 * Builds an overlay sheet with one column for metrics and one for controls and hands both to the
 * controller. The labels start empty, and BuildMetricRow is passed on as a function, not called
 * here.
 */
#include "content/guidelines/guideline_content.h"
#include "content/kit/kit.h"
#include "input/debug/debug_metrics_screen_controller.h"

namespace orvessa::content {
namespace {

constexpr int kSortingOrder = 900;
constexpr LabelStyle kRowStyle = Theme::kBody.Sized(32).In(Theme::kSurface).Plain();

void BuildMetricRow(SceneObject& root) {
  MakeRow(root, {.gap = Theme::kTightGap, .mirrorable = false});
  auto& entry = root.Add<input::DebugMetricEntryController>();
  entry.label = AddLabel(root, "", kRowStyle);
  entry.value = AddLabel(root, "", kRowStyle.Bold().In(Theme::kStar));
}

}  // namespace

void BuildDebugMetricsScreen(SceneObject& root) {
  auto& screen = root.Add<input::DebugMetricsScreenController>();
  Canvas& canvas = MakeCanvas(root.AddChild("Canvas"), kSortingOrder);
  // The sheet lies over the game at a high sorting order, so it must let touches through to what
  // is under it.
  canvas.blocksRaycasts = false;
  SceneObject& sheet =
      AddColumn(canvas, {.gap = 0, .padding = Insets::All(24), .color = Theme::kScrim, .mirrorable = false});
  Float(sheet, Alignment::Left, {Theme::kGap, 0}, false);

  screen.canvas = canvas.Object();
  screen.metricsContainer = AddColumn(sheet, {.name = "Metrics", .gap = 4});
  screen.controlsContainer = AddColumn(sheet, {.name = "Controls", .gap = 4});
  screen.metricDisplayPrefab = BuildMetricRow;
}

}  // namespace orvessa::content
