#pragma once

#include <optional>
#include <string>

#include "content/kit/theme.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout/layout_group.h"

namespace orvessa::content {

/// What the helpers below take: an object, or any component on it.
struct Element {
  Element(SceneObject& object) : object(object) {}
  Element(const Component& component) : object(component.Object()) {}

  SceneObject& object;
};

struct BoxOptions {
  std::string name;
  float gap = Theme::kGap;
  std::optional<Insets> padding;  ///< Left is where reading starts.
  /// Of the children. By default a row centres them vertically, and a column stretches them to its width.
  std::optional<Alignment> align;
  std::optional<Color> color;  ///< A rounded ground.
  bool mirrorable = true;      ///< False for the camera picture and the patient's own left and right.
};

SceneObject& AddColumn(Element parent, const BoxOptions& options = {});
SceneObject& AddRow(Element parent, const BoxOptions& options = {});
/// Children lie over one another and fill it, unless they have a fixed size or `align` is given.
SceneObject& AddStack(Element parent, const BoxOptions& options = {});
/// Equal columns; each row is as tall as its tallest child.
SceneObject& AddGrid(Element parent, int columns, const BoxOptions& options = {});
/// For two blocks of one width: one above the other on an upright screen, side by side on a wide one.
SceneObject& AddSplit(Element parent, float blockWidth, const BoxOptions& options = {});
/// A white, padded column with a soft shadow.
SceneObject& AddCard(Element parent, const BoxOptions& options = {});
/// A card in the primary gradient, for white text.
SceneObject& AddBanner(Element parent, const BoxOptions& options = {});

/// These three turn an object that exists already, such as a template's root, into a column, a row or a card.
SceneObject& MakeColumn(SceneObject& object, const BoxOptions& options = {});
SceneObject& MakeRow(SceneObject& object, const BoxOptions& options = {});
SceneObject& MakeCard(SceneObject& object, const BoxOptions& options = {});

/// Empty room of a fixed length; without one, it takes what its row or column has left.
SceneObject& AddSpacer(Element parent, std::optional<float> length = {});
/// A hairline across a column.
Image& AddDivider(Element parent);

/// Add the items to `content`, a column or a row.
struct ScrollList {
  ScrollView& view;
  SceneObject& content;
};
/// Takes the height that its column has left. With `maxHeight`, it is as tall as its content up to that.
ScrollList AddScrollList(Element parent, const BoxOptions& options = {}, std::optional<float> maxHeight = {});
/// Scrolls sideways and is as tall as its tallest item. Give the items a width.
ScrollList AddCarousel(Element parent, const BoxOptions& options = {});

LayoutElement& LayoutOf(Element element);

/// Takes a share of the free space in its row or column; siblings that all grow come out equal.
void Grow(Element element, float weight = 1);
/// A length of 0 is left to the layout.
void FixSize(Element element, float width, float height);
/// Takes the element out of its parent's layout and pins it to a point of the parent, at its natural size or the one
/// fixed before.
/// Left is where reading starts, unless `mirrorable` is false.
void Float(Element element, Alignment where, Vector2 offset = {}, bool mirrorable = true);
/// Takes the element out of its parent's layout and lets it cover the parent.
void Cover(Element element, Insets margin = {});

}  // namespace orvessa::content
