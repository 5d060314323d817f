/*
 * Keeps one shared list of coloured line segments and draws it as thin quads turned to the camera.
 * `Ray` and `WireSphere` both go through `Add`, which drops a line at once unless a view is
 * enabled. Views raise and lower the count in the store, remove expired lines in the late frame,
 * and rebuild one mesh from what is left on each `Submit`.
 */
#include "platform/render/effects/debug_lines.h"

#include <numbers>

#include "platform/core/process_state.h"
#include "platform/core/time.h"
#include "platform/render/pipeline/draw_list.h"

namespace orvessa {
namespace {

constexpr int kCircleSegments = 24;

struct LineStore {
  std::vector<DebugLines::Line> lines;
  int views = 0;  ///< Lines are kept only while one draws them.
};

LineStore& Store() { return ProcessState<LineStore>(); }

}  // namespace

namespace DebugLines {

// A negative `seconds` counts as 0. The frame number is stored beside the end time because
// `OnLateFrame` needs both to have passed.
void Add(Vector3 from, Vector3 to, Color color, float seconds) {
  LineStore& store = Store();
  if (store.views == 0) return;
  store.lines.push_back({from, to, color, Time::Unscaled() + std::max(0.0f, seconds), Time::FrameCount()});
}

void Ray(Vector3 from, Vector3 direction, Color color, float seconds) { Add(from, from + direction, color, seconds); }

// Adds 3 * 24 = 72 lines. The early return spares the trigonometry, as `Add` would drop them all
// anyway.
void WireSphere(Vector3 center, float radius, Color color, float seconds) {
  if (Store().views == 0) return;
  const Vector3 axes[3][2] = {
      {Vector3::Right(), Vector3::Up()}, {Vector3::Up(), Vector3::Forward()}, {Vector3::Forward(), Vector3::Right()}};
  for (const auto& [u, v] : axes) {
    for (int i = 0; i < kCircleSegments; ++i) {
      // Step 24 comes to a full turn, so the last segment ends where the first began.
      const auto at = [&](int step) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) / kCircleSegments;
        return center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
      };
      Add(at(i), at(i + 1), color, seconds);
    }
  }
}

const std::vector<Line>& Current() { return Store().lines; }

}  // namespace DebugLines

// Over everything: a rig is looked at inside its skin.
DebugLinesView::DebugLinesView()
    : Renderer(
          MakeMaterial({.lit = false, .blend = Blend::Alpha, .doubleSided = true, .fog = false, .alwaysOnTop = true})) {
  castsShadows = false;
}

void DebugLinesView::OnEnable() {
  Renderer::OnEnable();
  ++Store().views;
}

void DebugLinesView::OnDisable() {
  Renderer::OnDisable();
  LineStore& store = Store();
  // With the last view gone nothing prunes the list, so it is emptied here; otherwise old lines
  // would show up when a view is next enabled.
  if (--store.views == 0) store.lines.clear();
}

void DebugLinesView::OnLateFrame() {
  // A line of 0 seconds lives through the frame that added it, whatever the clock does.
  const double now = Time::Unscaled();
  const std::int64_t frame = Time::FrameCount();
  std::erase_if(Store().lines, [&](const DebugLines::Line& line) { return line.frame < frame && line.until <= now; });
}

Bounds DebugLinesView::WorldBounds() const {
  const auto& lines = DebugLines::Current();
  if (lines.empty()) return {Object().Position(), {}};
  Bounds bounds{lines.front().from, {}};
  for (const DebugLines::Line& line : lines) {
    bounds.Encapsulate(line.from);
    bounds.Encapsulate(line.to);
  }
  // Each strip reaches half a `width` to either side of its line, so this margin holds it
  // whichever way it turns.
  bounds.extents += Vector3::One() * width;
  return bounds;
}

void DebugLinesView::Submit(DrawList& list) {
  const auto& lines = DebugLines::Current();
  if (lines.empty()) return;
  MeshData& strips = strips_.Edit();
  strips.Clear();
  for (const DebugLines::Line& line : lines) {
    const Vector3 toViewer = list.View().DirectionToViewer(line.from);
    // The side is at right angles to both the line and the view direction at `from`, which turns
    // the strip's flat face to the camera.
    const Vector3 half = Cross((line.to - line.from).Normalized(), toViewer).Normalized() * (width / 2);
    const auto at = static_cast<std::uint32_t>(strips.vertices.size());
    for (const Vector3 corner : {line.from - half, line.from + half, line.to + half, line.to - half})
      strips.vertices.push_back({corner, toViewer, line.color, {}});
    // Each line has four corners of its own: the second starts at 4 and makes triangles 4, 5, 6
    // and 4, 6, 7.
    strips.indices.insert(strips.indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
  }
  list.Add(strips_, *SharedMaterial(), {}, tint);
}

}  // namespace orvessa
