/*
 * Shades a rectangle around holes that are worked out anew from the enabled highlights whenever
 * they are needed, so drawing and touches follow the same rectangles. Holes gathers and merges
 * them in screen pixels; Draw takes them into local units and fills the rest with boxes that do
 * not overlap, since a see-through shade would be darker where two met. Highlights join a shared
 * list when enabled and leave it when disabled.
 */
#include "platform/ui/graphics/dimming_overlay.h"

#include <algorithm>

#include "platform/scene/enabled_list.h"
#include "platform/ui/paint/ui_draw_list.h"

namespace orvessa {
namespace {

/// Joins rectangles that overlap or come closer than `reach` until none do.
std::vector<Rect> Merged(std::vector<Rect> rects, float reach) {
  const auto near = [&](const Rect& a, const Rect& b) { return Insets::All(-reach).Shrink(a).Overlaps(b); };
  // A joined box can reach a rectangle that was already passed over, so the search starts again
  // after each join. Each join removes one rectangle, so it ends.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
        if (!near(rects[i], rects[j])) continue;
        rects[i] = Rect::FromMinMax(Min(rects[i].Min(), rects[j].Min()), Max(rects[i].Max(), rects[j].Max()));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  return rects;
}

std::vector<float> Edges(float low, float high, const std::vector<Rect>& holes, int axis) {
  std::vector<float> edges{low, high};
  for (const Rect& hole : holes) {
    edges.push_back(hole.Min()[axis]);
    edges.push_back(hole.Max()[axis]);
  }
  std::ranges::sort(edges);
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

}  // namespace

std::vector<Rect> DimmingOverlay::Holes() const {
  // Padding and radius are in canvas units but the holes in pixels: at a scale of 2, a padding of
  // 16 adds 32 pixels on each side.
  const float pixelsPerUnit = std::abs(Object().LossyScale().x);
  std::vector<Rect> holes;
  for (const OverlayHighlight* highlight : EnabledList<OverlayHighlight>()) {
    if (highlight->overlay.Get() != this) continue;
    if (const auto rect = highlight->Object().Find<RectTransform>())
      holes.push_back(Insets::All(-holePadding * pixelsPerUnit).Shrink(rect->ScreenRect()));
  }
  // A sliver of shade between two holes would only look like a seam.
  return Merged(std::move(holes), holeRadius * pixelsPerUnit);
}

bool DimmingOverlay::StopsTouchAt(Vector2 screenPoint) const {
  switch (touches) {
    case OverlayTouches::None:
      return raycastTarget;
    case OverlayTouches::All:
      return false;
    case OverlayTouches::HighlightedArea:
      break;
  }
  // The whole rectangle of a hole counts, its shaded corners included.
  const std::vector<Rect> holes = Holes();
  return raycastTarget && std::ranges::none_of(holes, [&](const Rect& hole) { return hole.Contains(screenPoint); });
}

void DimmingOverlay::Draw(UiDrawList& list, const Rect& rect) {
  // The holes in the overlay's own units; it is taken as upright.
  const RectTransform& own = RectOf(*this);
  std::vector<Rect> holes;
  for (const Rect& hole : Holes()) {
    const auto from = own.ScreenToLocal(hole.Min()), to = own.ScreenToLocal(hole.Max());
    if (!from || !to) continue;
    // Clipping keeps the hole's edges within `rect`, so that the grid below begins and ends at the
    // overlay's own edges.
    const Rect local = Rect::FromMinMax(Min(*from, *to), Max(*from, *to)).Intersection(rect);
    if (local.width > 0 && local.height > 0) holes.push_back(local);
  }

  // What lies outside the holes, as rows of plain boxes on the grid of their edges.
  const Color shown = ShownColor();
  // A hole at x 20 to 40 and y 30 to 60 in a rectangle of 100 by 100 gives three rows and four
  // boxes: one for each outer row and two beside the hole.
  const std::vector<float> xs = Edges(rect.x, rect.Max().x, holes, 0), ys = Edges(rect.y, rect.Max().y, holes, 1);
  for (size_t row = 0; row + 1 < ys.size(); ++row) {
    for (size_t start = 0; start + 1 < xs.size();) {
      // The grid has a line at every hole edge, so a cell lies wholly inside or outside a hole and
      // its middle decides.
      const auto isOpen = [&](size_t column) {
        const Vector2 middle{(xs[column] + xs[column + 1]) / 2, (ys[row] + ys[row + 1]) / 2};
        return std::ranges::any_of(holes, [&](const Rect& hole) { return hole.Contains(middle); });
      };
      if (isOpen(start)) {
        ++start;
        continue;
      }
      size_t end = start + 1;
      while (end + 1 < xs.size() && !isOpen(end)) ++end;
      list.AddBox({.rect = Rect::FromMinMax({xs[start], ys[row]}, {xs[end], ys[row + 1]}), .color = shown});
      start = end;
    }
  }

  // The corners of each hole: the inside of a ring whose inner edge is the hole's round outline, cut to the hole.
  for (const Rect& hole : holes) {
    // With a radius of 28 the box grows by 28 and gets corners of 56 and a ring 28 wide, so the
    // ring's inner edge runs along the hole's sides with corners of 28.
    const float radius = std::min({holeRadius, hole.width / 2, hole.height / 2});
    if (radius <= 0) continue;
    list.AddBox({.rect = Insets::All(-radius).Shrink(hole),
                 .color = shown,
                 .radius = 2 * radius,
                 .ringWidth = radius,
                 .crop = hole});
  }
}

void OverlayHighlight::SwitchOffAll() {
  // Walks a copy, since OnDisable erases the highlight from the list.
  for (OverlayHighlight* highlight : std::vector(EnabledList<OverlayHighlight>())) highlight->SetEnabled(false);
}

void OverlayHighlight::OnEnable() { EnabledList<OverlayHighlight>().push_back(this); }

void OverlayHighlight::OnDisable() { std::erase(EnabledList<OverlayHighlight>(), this); }

}  // namespace orvessa
