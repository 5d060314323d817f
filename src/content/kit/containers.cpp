/*
 * Builds the boxes that pages are laid out with. The Add functions create a child object, and the
 * matching Make functions paint its ground and attach a layout group, so both ways of getting a
 * column, row or card end in the same code. Cards, banners, splits and scroll lists start from
 * these simpler boxes and then adjust the components they find there. The sizing helpers at the
 * end work on any element: they write to its rect or its layout element, which the parent's layout
 * group then takes into account or, for floating and covering elements, leaves alone.
 */
#include "content/kit/containers.h"

#include "platform/ui/canvas.h"

namespace orvessa::content {
namespace {

constexpr float kHairline = 3;
constexpr float kScrollbarWidth = 28;
constexpr float kScrollHandleWidth = 10;

// An unnamed box is called after its kind, so it can still be told apart in the object tree.
SceneObject& AddBox(Element parent, const BoxOptions& options, const char* kind) {
  return AddUiChild(parent.object, options.name.empty() ? kind : options.name);
}

// Without a colour the object gets no Image at all, so code that reads the Image afterwards must
// make sure that a colour was set, as the card does. An Image that is there already is repainted
// rather than doubled.
void PaintGround(SceneObject& object, const BoxOptions& options) {
  if (!options.color) return;
  Image& ground = object.GetOrAdd<Image>();
  ground.color = *options.color;
  ground.cornerRadius = Theme::kRadius;
}

/// Content that keeps the viewport's breadth and is as long as it needs.
ScrollList AddScrolling(Element parent, BoxOptions options, bool vertical) {
  SceneObject& root = AddBox(parent, options, vertical ? "List" : "Carousel");
  root.Add<Mask>();
  // The viewport has taken the caller's name by now. Gap, padding, colour and alignment go to the
  // content, so the ground and the padding scroll along with the items.
  options.name = "Content";
  SceneObject& content = vertical ? AddColumn(root, options) : AddRow(root, options);
  // A list hangs from the whole top edge, a carousel from the whole left edge. With the pivot in
  // the top left corner, the first grows downwards and the second to the right, so the first item
  // stays in place as more are added.
  RectOf(content)
      .SetAnchors({0, vertical ? 1.0f : 0}, {vertical ? 1.0f : 0, 1})
      .SetPivot({0, 1})
      .SetMirrorable(!vertical && options.mirrorable);
  // Only the scrolled axis is fitted to the items; the anchors already settle the other one.
  content.Add<ContentSizeFitter>({.fitWidth = !vertical, .fitHeight = vertical});

  ScrollView& view = root.Add<ScrollView>();
  view.content = RectOf(content);
  view.vertical = vertical;
  view.horizontal = !vertical;
  return {view, content};
}

Scrollbar& AddScrollbar(SceneObject& list) {
  SceneObject& track = AddUiChild(list, "Scrollbar");
  // The track runs along the full right edge, less a tight gap at the top and another at the
  // bottom, hence twice the gap in its size.
  RectOf(track)
      .SetAnchors({1, 0}, {1, 1})
      .SetPivot({1, 0.5f})
      .SetSizeDelta({kScrollbarWidth, -2 * Theme::kTightGap})
      .SetMirrorable(true);
  Image& handle = AddUiChild(track, "Handle").Add<Image>();
  RectOf(handle).SetSizeDelta({kScrollHandleWidth, 0});
  handle.color = Theme::kOutline.WithAlpha(0.45f);
  handle.cornerRadius = Image::kRound;
  Scrollbar& bar = track.Add<Scrollbar>();
  bar.handleRect = RectOf(handle);
  bar.SetSize(1);
  return bar;
}

/// Gives the grid beside it two columns while its canvas is wider than tall.
class ColumnsByOrientation final : public Component {
  // Choosing the columns on enabling as well keeps the grid from waiting until the end of the
  // frame for its first choice.
  void OnEnable() override { OnLateFrame(); }
  void OnLateFrame() override {
    const auto canvas = Object().FindInParents<Canvas>();
    // Checked every frame, so the grid follows a turned screen. A canvas of 1600 by 900 gives two
    // columns, and one of 900 by 1600 gives one, as does a square canvas or none.
    Object().Get<GridLayoutGroup>().columns = canvas && RectOf(*canvas).Width() > RectOf(*canvas).Height() ? 2 : 1;
  }
};

}  // namespace

SceneObject& MakeColumn(SceneObject& object, const BoxOptions& options) {
  RectOf(object);
  PaintGround(object, options);
  // Children are stretched only while no alignment is given. Any explicit alignment, even the
  // default TopLeft, therefore leaves them at their own width.
  object.Add<VerticalLayoutGroup>({.spacing = options.gap,
                                   .padding = options.padding.value_or(Insets{}),
                                   .childAlignment = options.align.value_or(Alignment::TopLeft),
                                   .stretch = !options.align,
                                   .mirrorable = options.mirrorable});
  return object;
}

SceneObject& MakeRow(SceneObject& object, const BoxOptions& options) {
  RectOf(object);
  PaintGround(object, options);
  // Unlike in a column, stretching is not set here. The carousel relies on that and switches it on
  // itself once its row is made.
  object.Add<HorizontalLayoutGroup>({.spacing = options.gap,
                                     .padding = options.padding.value_or(Insets{}),
                                     .childAlignment = options.align.value_or(Alignment::Left),
                                     .mirrorable = options.mirrorable});
  return object;
}

// Fills in just the padding and the colour that the caller left open. Because a colour is then
// always set, the column is sure to have the Image that receives the shadow.
SceneObject& MakeCard(SceneObject& object, const BoxOptions& options) {
  BoxOptions card = options;
  card.padding = options.padding.value_or(Insets::All(Theme::kPadding));
  card.color = options.color.value_or(Theme::kSurface);
  MakeColumn(object, card).Get<Image>().shadow = Theme::kShadow;
  return object;
}

SceneObject& AddColumn(Element parent, const BoxOptions& options) {
  return MakeColumn(AddBox(parent, options, "Column"), options);
}
SceneObject& AddRow(Element parent, const BoxOptions& options) {
  return MakeRow(AddBox(parent, options, "Row"), options);
}
SceneObject& AddCard(Element parent, const BoxOptions& options) {
  return MakeCard(AddBox(parent, options, "Card"), options);
}

SceneObject& AddBanner(Element parent, const BoxOptions& options) {
  SceneObject& banner = MakeCard(AddBox(parent, options, "Banner"), options);
  Image& ground = banner.Get<Image>();
  // Replaces the white that the card falls back on. A caller's own colour shades to 68% of itself,
  // so a channel of 0.5 ends at 0.34.
  ground.color = options.color.value_or(Theme::kPrimary);
  ground.bottomColor = options.color ? *options.color * 0.68f : Theme::kPrimaryDeep;
  // Must follow the choice of the ground's colour, from which the glow is taken. The rest of the
  // shadow stays as the card set it.
  ground.shadow.color = ground.color.WithAlpha(0.28f);
  return banner;
}

SceneObject& AddStack(Element parent, const BoxOptions& options) {
  SceneObject& stack = AddBox(parent, options, "Stack");
  PaintGround(stack, options);
  stack.Add<StackLayoutGroup>({.padding = options.padding.value_or(Insets{}),
                               .childAlignment = options.align.value_or(Alignment::Center),
                               .stretch = !options.align,
                               .mirrorable = options.mirrorable});
  return stack;
}

SceneObject& AddGrid(Element parent, int columns, const BoxOptions& options) {
  SceneObject& grid = AddBox(parent, options, "Grid");
  PaintGround(grid, options);
  grid.Add<GridLayoutGroup>({.columns = columns,
                             .spacing = {options.gap, options.gap},
                             .padding = options.padding.value_or(Insets{}),
                             .childAlignment = options.align.value_or(Alignment::TopLeft),
                             .mirrorable = options.mirrorable});
  return grid;
}

SceneObject& AddSplit(Element parent, float blockWidth, const BoxOptions& options) {
  SceneObject& grid = AddGrid(parent, 1, options);
  grid.Get<GridLayoutGroup>().cellSize = {blockWidth, 0};
  // From here on this component decides the number of columns and overwrites the 1 passed above,
  // as well as a value set later by hand. It needs the grid's layout group on the same object.
  grid.Add<ColumnsByOrientation>();
  return grid;
}

// The length runs along the parent's direction, so the parent must have its layout group before
// the spacer is added. A length of 0 counts as given and does not make the spacer grow.
SceneObject& AddSpacer(Element parent, std::optional<float> length) {
  SceneObject& spacer = AddUiChild(parent.object, "Spacer");
  if (!length) {
    Grow(spacer);
  } else if (parent.object.Find<HorizontalLayoutGroup>()) {
    FixSize(spacer, *length, 0);
  } else {
    FixSize(spacer, 0, *length);
  }
  return spacer;
}

Image& AddDivider(Element parent) {
  Image& line = AddUiChild(parent.object, "Divider").Add<Image>();
  line.color = Theme::kLine;
  line.cornerRadius = Image::kRound;
  // The line is mere decoration and must not catch touches meant for what lies around it.
  line.raycastTarget = false;
  FixSize(line, 0, kHairline);
  LayoutOf(line).flexibleWidth = 1;
  return line;
}

ScrollList AddScrollList(Element parent, const BoxOptions& options, std::optional<float> maxHeight) {
  const ScrollList list = AddScrolling(parent, options, true);
  list.view.verticalScrollbar = AddScrollbar(list.view.Object());
  LayoutElement& element = LayoutOf(list.view);
  element.flexibleWidth = 1;
  // With a maximum the list claims no spare height: at a maximum of 600, content of 400 makes it
  // 400 tall and content of 900 makes it 600. Without one it competes for the height that is left.
  element.flexibleHeight = maxHeight ? 0 : 1;
  element.maxHeight = maxHeight;
  return list;
}

ScrollList AddCarousel(Element parent, const BoxOptions& options) {
  const ScrollList carousel = AddScrolling(parent, options, false);
  carousel.content.Get<HorizontalLayoutGroup>().stretch = !options.align;
  LayoutOf(carousel.view).flexibleWidth = 1;
  // Items slide through the column's margins, and keep their shadows.
  const auto column = parent.object.Find<VerticalLayoutGroup>();
  // The smaller margin is used for both sides, so the items never show beyond the column: paddings
  // of 40 and 32 give 32. Outside a column nothing is added.
  const float margin = column ? std::min(column->padding.left, column->padding.right) : 0;
  // Negative padding widens the mask past the viewport instead of shrinking it.
  carousel.view.Object().Get<Mask>().padding = Insets::Symmetric(-margin, -Theme::kGap);
  return carousel;
}

// Repeated calls return the same component, so the settings made by several helpers add up on one
// element.
LayoutElement& LayoutOf(Element element) { return element.object.GetOrAdd<LayoutElement>(); }

// Just one axis is written, and the parent chooses it: height in a column, width anywhere else.
// The element must therefore already be in its final parent.
void Grow(Element element, float weight) {
  const SceneObject* parent = element.object.Parent();
  LayoutElement& layout = LayoutOf(element);
  (parent && parent->Find<VerticalLayoutGroup>() ? layout.flexibleHeight : layout.flexibleWidth) = weight;
}

void FixSize(Element element, float width, float height) { RectOf(element.object).SetSizeDelta({width, height}); }

void Float(Element element, Alignment where, Vector2 offset, bool mirrorable) {
  LayoutOf(element).ignoreLayout = true;
  // The size is read back to learn which axes were fixed before, so FixSize has to come ahead of
  // this call. A size of 400 by 0 keeps its width and has its height fitted to the content.
  const Vector2 fixed = RectOf(element.object).Pin(where, offset).SetMirrorable(mirrorable).SizeDelta();
  auto& fitter = element.object.GetOrAdd<ContentSizeFitter>();
  fitter.fitWidth = fixed.x <= 0;
  fitter.fitHeight = fixed.y <= 0;
}

void Cover(Element element, Insets margin) {
  LayoutOf(element).ignoreLayout = true;
  RectOf(element.object).Fill(margin);
}

}  // namespace orvessa::content
