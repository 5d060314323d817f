/*
 * Measures and places the children of linear, grid and stack groups, one axis at a time. Measuring
 * combines the children's requests with gaps and padding. Arranging reads the group's own size,
 * which therefore has to be settled first, works out lengths and offsets, and hands them to a
 * `Track`, which applies padding, alignment and mirroring. Widths come before heights, because a
 * grid's rows depend on how many columns fit its width.
 */
#include "platform/ui/layout/layout_group.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/layout/layout_pass.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

using Children = std::span<RectTransform* const>;

std::vector<SizeRequest> Requests(Children children, Axis axis) {
  std::vector<SizeRequest> requests;
  for (RectTransform* child : children) requests.push_back(UiSystem::Get().layout.Request(*child, axis));
  return requests;
}

// The two maxima may come from different children. Flexible weights are not passed on, so a
// child's weight does not make its group flexible.
SizeRequest Largest(std::span<const SizeRequest> requests) {
  SizeRequest largest;
  for (const SizeRequest& request : requests)
    largest = {std::max(largest.min, request.min), std::max(largest.preferred, request.preferred)};
  return largest;
}

SizeRequest Widened(SizeRequest request, float by) { return {request.min + by, request.preferred + by}; }
// The check for 0 matters: `count - 1` is unsigned and would wrap to a huge number.
float Gaps(size_t count, float spacing) { return count > 1 ? static_cast<float>(count - 1) * spacing : 0; }
float Total(std::span<const float> lengths) { return std::accumulate(lengths.begin(), lengths.end(), 0.0f); }

/// A group's inner extent along one axis, measured from the left or from the top.
class Track {
 public:
  template <class Group>
  Track(const Group& group, Axis axis)
      : axis_(axis),
        outer_(RectOf(group).Size()[static_cast<int>(axis)]),
        inner_(outer_ - group.padding.Total()[static_cast<int>(axis)]),
        start_(axis == Axis::Horizontal ? group.padding.left : group.padding.top),
        alignment_(axis == Axis::Horizontal ? AlignmentPoint(group.childAlignment).x
                                            : 1 - AlignmentPoint(group.childAlignment).y),
        mirrored_(axis == Axis::Horizontal && group.mirrorable && UiSystem::Get().rightToLeft) {}

  float Inner() const { return inner_; }
  /// Where something of this length begins.
  float Aligned(float length) const { return (inner_ - length) * alignment_; }

  void Place(RectTransform& child, float at, float length) const {
    // Mirroring flips the whole offset, so padding and alignment change sides with it. In a width
    // of 300 with 10 of left padding, a child of 50 at 0 is placed at 240 and ends 10 before the
    // right edge.
    child.DrivePlace(axis_, mirrored_ ? outer_ - start_ - at - length : start_ + at, length);
  }

  /// Gives each child the track to itself.
  void PlaceAcross(Children children, bool stretch) const {
    for (RectTransform* child : children) {
      const SizeRequest request = UiSystem::Get().layout.Request(*child, axis_);
      const float wanted = stretch || request.flexible > 0 ? MaxLength(*child, axis_) : request.preferred;
      // The minimum wins over the room there is. A child of at least 120 in a track of 100
      // overflows, and when centred begins at -10, so that both sides overflow equally.
      const float length = std::max(request.min, std::min(wanted, inner_));
      Place(*child, Aligned(length), length);
    }
  }

 private:
  Axis axis_;
  // `inner_` is computed from `outer_`, and members are initialised in the order of their
  // declaration, so `outer_` has to stay in front.
  float outer_, inner_, start_, alignment_;
  bool mirrored_;
};

template <class Group>
std::vector<RectTransform*> InOrder(const Group& group) {
  std::vector<RectTransform*> children = LaidOutChildren(group.Object());
  if (group.reverseArrangement) std::ranges::reverse(children);
  return children;
}

}  // namespace

SizeRequest LinearLayoutGroup::Measure(Axis axis) {
  const std::vector<SizeRequest> requests = Requests(LaidOutChildren(Object()), axis);
  if (requests.empty() && collapsesWhenEmpty) return {};
  const float margins = padding.Total()[static_cast<int>(axis)];
  if (axis != direction_) return Widened(Largest(requests), margins);
  return Widened(SumRequests(requests), margins + Gaps(requests.size(), spacing));
}

void LinearLayoutGroup::Arrange(Axis axis) {
  const std::vector<RectTransform*> children = InOrder(*this);
  const Track track(*this, axis);
  if (axis != direction_) return track.PlaceAcross(children, stretch);

  const float gaps = Gaps(children.size(), spacing);
  std::vector<float> lengths = ShareLength(Requests(children, axis), track.Inner() - gaps);
  // What a maximum cuts off is not shared out again; it becomes free space that the alignment
  // below distributes.
  for (size_t i = 0; i < children.size(); ++i) lengths[i] = std::min(lengths[i], MaxLength(*children[i], axis));
  // Two children of 60 with a gap of 10, centred in 200, begin at 35 and 105.
  float at = track.Aligned(Total(lengths) + gaps);
  for (size_t i = 0; i < children.size(); ++i) {
    track.Place(*children[i], at, lengths[i]);
    at += lengths[i] + spacing;
  }
}

int GridLayoutGroup::ColumnCount() const {
  if (columns > 0 || cellSize.x <= 0) return std::max(columns, 1);
  const float inner = RectOf(*this).Width() - padding.Total().x;
  // The last cell needs no gap after it, hence the extra spacing on the inner width: 320 holds
  // three cells of 100 with gaps of 10, as 330 / 110 is 3. The 0.01 keeps a rounding error from
  // losing a column that just fits.
  return std::max(1, FloorToInt((inner + spacing.x + 0.01f) / (cellSize.x + spacing.x)));
}

std::vector<float> GridLayoutGroup::RowHeights(Children cells) const {
  std::vector<float> heights;
  while (!cells.empty()) {
    const Children row = cells.first(std::min<size_t>(cells.size(), ColumnCount()));
    heights.push_back(cellSize.y > 0 ? cellSize.y : Largest(Requests(row, Axis::Vertical)).preferred);
    cells = cells.subspan(row.size());
  }
  return heights;
}

SizeRequest GridLayoutGroup::Measure(Axis axis) {
  const std::vector<RectTransform*> cells = InOrder(*this);
  if (axis == Axis::Vertical) {
    const std::vector<float> heights = RowHeights(cells);
    return Widened({}, Total(heights) + Gaps(heights.size(), spacing.y) + padding.Total().y);
  }
  const SizeRequest cell = cellSize.x > 0 ? Widened({}, cellSize.x) : Largest(Requests(cells, axis));
  const auto widthOf = [&](size_t count, float each) {
    return static_cast<float>(count) * each + Gaps(count, spacing.x) + padding.Total().x;
  };
  // The width is not settled yet, so `ColumnCount` cannot be used here. With `columns` at 0 the
  // minimum is one column and the preferred width a single row: five cells of 100 with gaps of 10
  // ask for 100 and 540.
  return {widthOf(std::max(columns, 1), cell.min),
          widthOf(columns > 0 ? columns : std::max<size_t>(cells.size(), 1), cell.preferred)};
}

void GridLayoutGroup::Arrange(Axis axis) {
  const std::vector<RectTransform*> cells = InOrder(*this);
  const Track track(*this, axis);
  const size_t count = ColumnCount();
  std::vector<float> lengths;
  if (axis == Axis::Vertical) {
    lengths = RowHeights(cells);
  } else {
    const float shared = (track.Inner() - Gaps(count, spacing.x)) / static_cast<float>(count);
    // Only columns that hold a cell count towards the alignment, so two cells in a grid with room
    // for four are centred as a pair.
    lengths.assign(std::min(count, cells.size()), cellSize.x > 0 ? cellSize.x : shared);
  }

  const float gap = spacing[static_cast<int>(axis)];
  std::vector<float> starts{track.Aligned(Total(lengths) + Gaps(lengths.size(), gap))};
  for (float length : lengths) starts.push_back(starts.back() + length + gap);
  for (size_t i = 0; i < cells.size(); ++i) {
    // With three columns, cell 7 goes to row 2 and column 1, both counted from 0.
    const size_t line = axis == Axis::Vertical ? i / count : i % count;
    track.Place(*cells[i], starts[line], lengths[line]);
  }
}

SizeRequest StackLayoutGroup::Measure(Axis axis) {
  return Widened(Largest(Requests(LaidOutChildren(Object()), axis)), padding.Total()[static_cast<int>(axis)]);
}

void StackLayoutGroup::Arrange(Axis axis) { Track(*this, axis).PlaceAcross(LaidOutChildren(Object()), stretch); }

}  // namespace orvessa
