#pragma once

#include <span>

#include "platform/ui/layout/layout_element.h"

namespace orvessa {

/// A component that sizes and places its object's active children.
class ILayoutGroup : public IMeasurable {
 public:
  virtual void Arrange(Axis axis) = 0;

 protected:
  ~ILayoutGroup() = default;
};

struct LinearLayoutSettings {
  float spacing = 0;
  Insets padding;
  Alignment childAlignment = Alignment::TopLeft;
  bool stretch = false;             ///< Children take the group's whole breadth.
  bool reverseArrangement = false;  ///< The last child comes first.
  bool mirrorable = false;          ///< Left and right are swapped while the UI reads right to left.
  bool collapsesWhenEmpty = false;  ///< Without children it asks for no room, not even for its padding.

  bool operator==(const LinearLayoutSettings&) const = default;
};

/// Lays children end to end; `ShareLength` has the rule for their sizes.
class LinearLayoutGroup : public LayoutComponent<LinearLayoutSettings>, public ILayoutGroup {
 public:
  SizeRequest Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  LinearLayoutGroup(Axis direction, const Settings& settings) : LayoutComponent(settings), direction_(direction) {}

 private:
  void OnChildrenChanged() override { detail::MarkLayoutDirty(*this); }

  Axis direction_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  explicit HorizontalLayoutGroup(const Settings& settings = {}) : LinearLayoutGroup(Axis::Horizontal, settings) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  explicit VerticalLayoutGroup(const Settings& settings = {}) : LinearLayoutGroup(Axis::Vertical, settings) {}
};

struct GridLayoutSettings {
  int columns = 0;  ///< 0: as many cells as fit the width.
  Vector2
      cellSize;  ///< A width of 0 shares the group's among the columns; a height of 0 fits each row's tallest child.
  Vector2 spacing;
  Insets padding;
  Alignment childAlignment = Alignment::TopLeft;
  bool reverseArrangement = false;
  bool mirrorable = false;

  bool operator==(const GridLayoutSettings&) const = default;
};

/// Fills rows of equal cells from the top.
class GridLayoutGroup final : public LayoutComponent<GridLayoutSettings>, public ILayoutGroup {
 public:
  using LayoutComponent::LayoutComponent;

  SizeRequest Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 private:
  void OnChildrenChanged() override { detail::MarkLayoutDirty(*this); }

  int ColumnCount() const;
  std::vector<float> RowHeights(std::span<RectTransform* const> cells) const;
};

struct StackLayoutSettings {
  Insets padding;
  Alignment childAlignment = Alignment::Center;
  bool stretch = true;  ///< Children fill the group.
  bool mirrorable = false;

  bool operator==(const StackLayoutSettings&) const = default;
};

/// Lays children over one another, and asks for the size of the largest.
class StackLayoutGroup final : public LayoutComponent<StackLayoutSettings>, public ILayoutGroup {
 public:
  using LayoutComponent::LayoutComponent;

  SizeRequest Measure(Axis axis) override;
  void Arrange(Axis axis) override;

 private:
  void OnChildrenChanged() override { detail::MarkLayoutDirty(*this); }
};

}  // namespace orvessa
