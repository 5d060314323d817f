/*
 * Shows a long list with only enough rows to cover the window, and moves rows from one end to the
 * other as it scrolls. cells_ keeps them in index order, each placed by its neighbour. Places
 * along the list are distances from its starting edge, which grow towards its end in all four
 * layouts; the sign from StartEdge converts them to and from anchored positions. OnScrolled first
 * reuses rows and then creates missing ones, while ReloadData takes in changed items or a changed
 * window size.
 */
#include "screens/widgets/recycling_scroll.h"

#include <cmath>
#include <stdexcept>

namespace orvessa::screens {
namespace {

/// The content's and each row's anchors, at the list's starting edge.
struct Edge {
  Vector2 anchorMin, anchorMax, pivot;
  float sign;  ///< Of the anchored position along the axis, for a place further from the start.
};

// The anchors stretch across the list and sit at its start along it. A plain vertical list starts
// at the top, where y points up, so a row 100 further on has an anchored y of -100 and the sign is
// -1; reversed, it starts at the bottom and the sign is 1.
Edge StartEdge(Direction direction, bool reverse) {
  if (direction == Direction::Vertical)
    return reverse ? Edge{{0, 0}, {1, 0}, {0.5f, 0}, 1} : Edge{{0, 1}, {1, 1}, {0.5f, 1}, -1};
  return reverse ? Edge{{1, 0}, {1, 1}, {1, 0.5f}, -1} : Edge{{0, 0}, {0, 1}, {0, 0.5f}, 1};
}

}  // namespace

void RecyclingList::OnCreate() {
  if (!scrollRect) scrollRect = Object().Find<ScrollView>();
  if (!scrollRect || !scrollRect->content) throw std::logic_error("RecyclingList: needs a scroll view with content");
  scrollRect->vertical = Vertical();
  scrollRect->horizontal = !Vertical();
  const Edge edge = StartEdge(scrollDirection, scrollReverse);
  // Pinned to the starting edge, the content has an anchored position of zero when it is not
  // scrolled, which Scrolled relies on.
  scrollRect->content->SetAnchors(edge.anchorMin, edge.anchorMax)
      .SetPivot(edge.pivot)
      .SetAnchoredPosition({})
      .SetSizeDelta({});
  Keep(scrollRect->onValueChanged.Add([this](Vector2 position) { OnScrolled(position); }));
}

float RecyclingList::WindowExtent() const {
  const RectTransform& window = scrollRect->Viewport();
  return Vertical() ? window.Height() : window.Width();
}

// The content moves against the scrolling, hence the extra minus: in a plain vertical list, a
// content y of 250 gives -1 * -250, or 250.
float RecyclingList::Scrolled() const {
  const Vector2 p = scrollRect->content->AnchoredPosition();
  return StartEdge(scrollDirection, scrollReverse).sign * -(Vertical() ? p.y : p.x);
}

float RecyclingList::Extent(const RecyclingCell& cell) const {
  const Vector2 size = cell.rectTransform->SizeDelta();
  return Vertical() ? size.y : size.x;
}

float RecyclingList::Start(const RecyclingCell& cell) const {
  const Vector2 p = cell.rectTransform->AnchoredPosition();
  return StartEdge(scrollDirection, scrollReverse).sign * (Vertical() ? p.y : p.x);
}

// Sets the place along the list and the padding across it, and leaves the row's extent alone. As
// the anchors stretch, the size across is relative to the content: paddings of 20 on the left and
// 10 on the right make the row 30 narrower and shift its centre by 5.
void RecyclingList::Place(RecyclingCell& cell, float start) {
  const float along = StartEdge(scrollDirection, scrollReverse).sign * start;
  const Insets& pad = contentPadding;
  RectTransform& rect = *cell.rectTransform;
  if (Vertical()) {
    rect.SetSizeDelta({-(pad.left + pad.right), rect.SizeDelta().y});
    rect.SetAnchoredPosition({(pad.left - pad.right) / 2, along});
  } else {
    rect.SetSizeDelta({rect.SizeDelta().x, -(pad.top + pad.bottom)});
    rect.SetAnchoredPosition({along, (pad.bottom - pad.top) / 2});
  }
}

void RecyclingList::UpdateCell(RecyclingCell& cell, int index) {
  cell.dataIndex = index;
  const int count = ItemCount();
  // Hidden rows keep a row's extent too, so that a short list still lays out rows down the whole window.
  const Vector2 size = cell.rectTransform->SizeDelta();
  // Rows past the last item ask for a size as well, so GetCellSize must accept an index of
  // ItemCount() or more.
  const float extent = GetCellSize(index);
  cell.rectTransform->SetSizeDelta(Vertical() ? Vector2{size.x, extent} : Vector2{extent, size.y});
  if (index < 0 || index >= count) {
    cell.Object().SetActive(false);
    return;
  }
  cell.Object().SetActive(true);
  // The last argument tells whether another item follows; it is false for the last one.
  BindItem(cell, index, index + 1 != count);
}

void RecyclingList::CreateCell(int index) {
  // Created inactive, and shown by UpdateCell only if the index has an item.
  SceneObject& row =
      Instantiate(cellObject, {.parent = &scrollRect->content->Object(), .active = false, .name = "Row"});
  const Ref<RecyclingCell> cell = row.Find<RecyclingCell>();
  if (!cell) throw std::logic_error("RecyclingList: the row has no cell");
  cell->rectTransform = RectOf(row);
  const Edge edge = StartEdge(scrollDirection, scrollReverse);
  cell->SetAnchors(edge.anchorMin, edge.anchorMax);
  cell->rectTransform->SetPivot(edge.pivot);
  // The first row leaves room for the padding at the starting edge; each later one follows the row
  // before it.
  const float start = cells_.empty() ? (Vertical() ? (scrollReverse ? contentPadding.bottom : contentPadding.top)
                                                   : (scrollReverse ? contentPadding.right : contentPadding.left))
                                     : End(*cells_.back()) + spacing;
  UpdateCell(*cell, index);
  Place(*cell, start);
  cells_.push_back(cell);
}

// Adds rows until the next one would start beyond the window and its margin. Unscrolled, without
// paddings or spacing, a window of 600 and rows of 100 make seven rows, since the sixth ends
// exactly at 600. It never removes a row, and those past the last item stay hidden.
void RecyclingList::FillCells() {
  if (cells_.empty()) CreateCell(0);
  const float tail = Scrolled() + WindowExtent() + activePadding;
  // A row without extent and no spacing could never reach the window's end.
  while (tail >= End(*cells_.back()) + spacing && (Extent(*cells_.back()) > 0 || spacing > 0))
    CreateCell(cells_.back()->dataIndex + 1);
}

void RecyclingList::ReuseCells() {
  // A moved row takes its index and place from one that stays, so there must be at least two.
  if (cells_.size() < 2) return;
  const float head = Scrolled() - activePadding, tail = Scrolled() + WindowExtent() + activePadding;
  // Rows that left the head go to the tail.
  while (head >= Start(*cells_.front()) + GetCellSize(cells_.front()->dataIndex) &&
         cells_.front()->dataIndex < ItemCount()) {
    // With rows of 100, no paddings or spacing and 250 scrolled, rows 0 and 1 have left the window
    // and move; if row 6 was the last, they become rows 7 and 8, at 700 and 800.
    const Ref<RecyclingCell> cell = cells_.front();
    cells_.pop_front();
    const float start = End(*cells_.back()) + spacing;
    UpdateCell(*cell, cells_.back()->dataIndex + 1);
    Place(*cell, start);
    cells_.push_back(cell);
  }
  // Rows that left the tail go to the head.
  while (tail <= End(*cells_.back()) - GetCellSize(cells_.back()->dataIndex) && cells_.front()->dataIndex > 0) {
    const Ref<RecyclingCell> cell = cells_.back();
    cells_.pop_back();
    // Has to come before Place, which counts back from the old first row by the extent that the
    // row has for its new index.
    UpdateCell(*cell, cells_.front()->dataIndex - 1);
    Place(*cell, Start(*cells_.front()) - spacing - Extent(*cell));
    cells_.push_front(cell);
  }
}

void RecyclingList::UpdateContentLength() {
  const int count = ItemCount();
  float length = Vertical() ? contentPadding.top + contentPadding.bottom : contentPadding.left + contentPadding.right;
  // Spacing lies only between rows: three of 100 with a spacing of 10 and paddings of 5 at both
  // ends make 330.
  for (int i = 0; i < count; ++i) length += GetCellSize(i) + (i > 0 ? spacing : 0);
  // Remembered so that OnLateFrame reloads only once the window has changed again.
  lastWindow_ = WindowExtent();
  // Never shorter than the window, even for an empty list.
  length = std::max(length, lastWindow_);
  RectTransform& content = *scrollRect->content;
  const Vector2 size = content.SizeDelta();
  content.SetSizeDelta(Vertical() ? Vector2{size.x, length} : Vector2{length, size.y});
}

// A reset destroys the rows and starts again from the beginning. Otherwise the rows are bound anew
// where they are, and the scrolled position is kept.
void RecyclingList::ReloadData(bool isReset) {
  UpdateContentLength();
  if (isReset) {
    for (const Ref<RecyclingCell>& cell : cells_) {
      if (!cell) continue;
      cell->Object().SetActive(false);
      cell->Object().Destroy();
    }
    cells_.clear();
    scrollRect->content->SetAnchoredPosition({});
    scrollRect->SetNormalizedPositionSilently(scrollRect->NormalizedPosition());
    scrollPosition = scrollRect->NormalizedPosition();
    // The position was set silently, so the new rows are created by this direct call.
    OnScrolled(scrollPosition);
    return;
  }
  std::optional<int> index;
  std::optional<float> start;
  for (const Ref<RecyclingCell>& cell : cells_) {
    // The first row keeps its index and place, and the others count on from it. If a row grows
    // from 100 to 150, those after it move on by 50.
    UpdateCell(*cell, index ? *index + 1 : cell->dataIndex);
    index = cell->dataIndex;
    Place(*cell, start.value_or(Start(*cell)));
    start = End(*cell) + spacing;
  }
  // Rows that have shrunk may no longer reach the window's end.
  FillCells();
}

void RecyclingList::OnScrolled(Vector2 position) {
  ReuseCells();
  FillCells();
  scrollPosition = position;
}

void RecyclingList::OnLateFrame() {
  // The window's size is known only once laid out, and may change with the screen.
  if (std::abs(WindowExtent() - lastWindow_) > 0.5f) ReloadData(false);
  // Runs in every frame as well as on the scroll event, so that a shift of the content without an
  // event is still followed.
  OnScrolled(scrollRect->NormalizedPosition());
}

}  // namespace orvessa::screens
