#pragma once

#include <list>
#include <vector>

#include "platform/scene/templates.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"

namespace orvessa::screens {

/// The axis of a recycling list.
enum class Direction { Vertical = 0, Horizontal = 1 };

/// A row of a recycling list, whatever its item type.
class RecyclingCell : public Component {
 public:
  Ref<RectTransform> rectTransform;  ///< Taken when the row is made.
  int dataIndex = -1;                ///< -1 until bound.

  void SetAnchors(Vector2 min, Vector2 max) { rectTransform->SetAnchors(min, max); }
};

/// The list without its item type: a scroll view whose content holds only as many rows as cover the visible window
/// and `activePadding` beyond it. A row that scrolls out at one end moves to the other and is bound to the next item,
/// so scrolling creates and destroys nothing. Rows lie at fixed places along the axis, from the content's start edge.
class RecyclingList : public Component {
 public:
  static constexpr int kExecutionOrder = ScrollView::kExecutionOrder + 1;  ///< After the content moved.

  Direction scrollDirection = Direction::Vertical;
  /// The list starts at the bottom, or at the right.
  bool scrollReverse = false;
  Template cellObject;  ///< The row; its root carries the list's cell component.
  float defaultCellSize = 200;
  float spacing = 20;
  Insets contentPadding;
  float activePadding = 0;  ///< Beyond the window, rows stay bound this far.
  Ref<ScrollView> scrollRect;
  Vector2 scrollPosition;  ///< The scroll view's last normalised position.

  /// In display order.
  const std::list<Ref<RecyclingCell>>& Cells() const { return cells_; }

 protected:
  virtual int ItemCount() const = 0;
  /// Fills the row with item `index`; `showDivider` is false for the last item.
  virtual void BindItem(RecyclingCell& cell, int index, bool showDivider) = 0;
  virtual float GetCellSize(int /*index*/) { return defaultCellSize; }

  /// Rebuilds the rows; with `isReset`, from new ones and the list's start.
  void ReloadData(bool isReset);

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void OnScrolled(Vector2 position);
  bool Vertical() const { return scrollDirection == Direction::Vertical; }
  /// The window along the axis.
  float WindowExtent() const;
  /// How far the window's start lies past the content's start.
  float Scrolled() const;
  float Start(const RecyclingCell& cell) const;
  float End(const RecyclingCell& cell) const { return Start(cell) + Extent(cell); }
  float Extent(const RecyclingCell& cell) const;
  /// Puts the row's start edge this far from the content's start.
  void Place(RecyclingCell& cell, float start);
  void UpdateCell(RecyclingCell& cell, int index);
  void CreateCell(int index);
  void FillCells();
  void ReuseCells();
  void UpdateContentLength();

  std::list<Ref<RecyclingCell>> cells_;
  float lastWindow_ = -1;
};

/// A recycling list of items of one type.
template <class T>
class BaseController : public RecyclingList {
 public:
  /// Replaces the data and rebuilds the list from its start.
  virtual void UpdateList(std::vector<T> data) { SetCellData(std::move(data)); }
  const std::vector<T>& CellData() const { return cellData_; }

 protected:
  void SetCellData(std::vector<T> data) {
    cellData_ = std::move(data);
    ReloadData(true);
  }
  int ItemCount() const override { return static_cast<int>(cellData_.size()); }
  void BindItem(RecyclingCell& cell, int index, bool showDivider) override;

 private:
  std::vector<T> cellData_;
};

/// The row of a `BaseController<T>`.
template <class T>
class BaseCell : public RecyclingCell {
 public:
  virtual void UpdateContent(const T& item, bool showDivider) = 0;
};

template <class T>
void BaseController<T>::BindItem(RecyclingCell& cell, int index, bool showDivider) {
  static_cast<BaseCell<T>&>(cell).UpdateContent(cellData_[static_cast<size_t>(index)], showDivider);
}

}  // namespace orvessa::screens
