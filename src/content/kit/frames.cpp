/*
 * Builds the frames that screens are filled into: a canvas, a header, a page, a dialog and a
 * sheet. The page, the dialog and the sheet first stretch the root over its parent and lay down a
 * backdrop that takes touches, then add their content after it, so that it lies on top. Page and
 * sheet share AddHeader and AddFooter. The structs returned hold references into the new tree, so
 * they are of use only while its objects live.
 */
#include "content/kit/frames.h"

#include "catalog/localization/localization_manager.h"

namespace orvessa::content {
namespace {

constexpr float kHeaderHeight = 192;
constexpr float kPanelRadius = 56;
constexpr float kDialogWidth = 920;
constexpr float kMaxDialogText = 900;
constexpr float kMaxSheetList = 1200;

/// Covers the parent, and stops touches from reaching what lies beneath.
Image& MakeBackdrop(SceneObject& object, Color color) {
  RectOf(object).Fill();
  Image& backdrop = object.Add<Image>();
  backdrop.color = color;
  return backdrop;
}

SceneObject& AddFooter(Element parent) {
  SceneObject& footer = AddColumn(
      parent, {.name = "Footer", .gap = 20, .padding = Insets{Theme::kMargin, Theme::kMargin, 24, Theme::kMargin}});
  // Without this an empty footer would still take up its padding of 24 above and kMargin below.
  footer.Get<VerticalLayoutGroup>().collapsesWhenEmpty = true;
  return footer;
}

}  // namespace

Canvas& MakeCanvas(SceneObject& root, int sortingOrder) {
  catalog::LocalizationManager::InitClass();
  RectOf(root).Fill();
  Canvas& canvas = root.Add<Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

Header AddHeader(Element parent, std::string_view titleKey, bool back) {
  // The round buttons have air of their own, so they stand closer to the edge than the title does.
  constexpr float kEdge = 12;
  // Insets run left, right, top, bottom; only the left one depends on the back button.
  SceneObject& root =
      AddRow(parent,
             {.name = "Header", .gap = 0, .padding = Insets{back ? kEdge : Theme::kMargin, Theme::kMargin / 2, 24, 0}});
  LayoutOf(root).minHeight = kHeaderHeight;
  Button& backButton = AddIconButton(root, "chevron-left", ButtonKind::Quiet, "Back");
  // The button is built either way, so Header::back always refers to a real object. Showing it
  // later leaves the left padding at kMargin, as that was settled above.
  backButton.Object().SetActive(back);
  Text& title = AddLabel(root, titleKey, Theme::kTitle.Lines(2));
  title.Object().name = "Title";
  title.lineHeight = 1.15f;
  // The title takes the spare width, which keeps the actions at the far end.
  Grow(title);
  return {root, backButton, title, AddRow(root, {.name = "Actions", .gap = 0})};
}

Page MakePage(SceneObject& root, const PageOptions& options) {
  Image& background = MakeBackdrop(root, Theme::kBackground);
  root.Add<StackLayoutGroup>();
  SceneObject& column = AddColumn(root, {.name = "Page", .gap = 0});
  // On a wide screen the column stops at kPageWidth, while the background on the root still covers
  // everything.
  LayoutOf(column).maxWidth = Theme::kPageWidth;

  // Without a header the body starts at the top of the page, so its top padding grows from 24 to a
  // full margin.
  const bool headed = options.back || !options.title.empty();
  const Header header = AddHeader(column, options.title, options.back);
  header.root.SetActive(headed);
  const BoxOptions body{
      .name = "Body", .padding = Insets{Theme::kMargin, Theme::kMargin, headed ? 24 : Theme::kMargin, Theme::kMargin}};
  if (options.scrolls) {
    const ScrollList list = AddScrollList(column, body);
    // The footer is created within this list, after the body, and so comes below it in the column.
    return {background, header, list.content, list.view, AddFooter(column)};
  }
  SceneObject& fixedBody = AddColumn(column, body);
  // The body takes the height left over, which holds the footer at the bottom.
  Grow(fixedBody);
  return {background, header, fixedBody, nullptr, AddFooter(column)};
}

DialogFrame MakeDialogFrame(SceneObject& root, std::string_view titleKey, std::string_view bodyKey) {
  RectOf(root).Fill();
  Image& backdrop = MakeBackdrop(AddUiChild(root, "Backdrop"), Theme::kScrim);
  SceneObject& center =
      AddStack(root, {.name = "Center", .padding = Insets::All(Theme::kGap), .align = Alignment::Center});
  RectOf(center).Fill();
  // The panel has no side padding, so the scroll list spans the whole card; the title, the content
  // and the buttons each bring the 56 from `sides`.
  SceneObject& panel =
      AddCard(center, {.name = "Panel", .gap = Theme::kTightGap, .padding = Insets{0, 0, 64, Theme::kMargin}});
  panel.Get<Image>().cornerRadius = kPanelRadius;
  FixSize(panel, kDialogWidth, 0);

  const Insets sides = Insets::Symmetric(56, 0);
  Text& title = AddLabel(AddColumn(panel, {.padding = sides}), titleKey, Theme::kTitle.Sized(56).Centered());
  SceneObject& content =
      AddScrollList(panel, {.padding = Insets::Symmetric(sides.left, Theme::kTightGap)}, kMaxDialogText).content;
  Text& body = AddLabel(content, bodyKey, Theme::kBody.In(Theme::kSecondary).Centered());
  SceneObject& buttons =
      AddColumn(panel, {.name = "Buttons", .gap = 20, .padding = Insets{sides.left, sides.right, 24, 0}});
  return {backdrop, panel, title, body, content, buttons};
}

SheetFrame MakeSheetFrame(SceneObject& root, std::string_view titleKey) {
  RectOf(root).Fill();
  Image& backdrop = MakeBackdrop(AddUiChild(root, "Backdrop"), Theme::kScrim);

  // The panel is moved by its owner, so it is anchored, and lays out the card within itself.
  SceneObject& panel = AddColumn(
      root, {.name = "Panel", .padding = Insets{0, 0, Theme::kMargin, -kPanelRadius}, .align = Alignment::Bottom});
  RectOf(panel).Fill();
  // The panel's bottom padding of -56 lets the card reach 56 below the panel's edge, which puts
  // its rounded lower corners out of sight. The card's own bottom padding of 56 makes up for it,
  // so the content still ends at the visible edge. Both have to stay tied to kPanelRadius.
  SceneObject& card =
      AddColumn(panel, {.name = "Sheet", .gap = 0, .padding = Insets{0, 0, 0, kPanelRadius}, .color = Theme::kSurface});
  card.Get<Image>().cornerRadius = kPanelRadius;
  LayoutElement& layout = LayoutOf(card);
  // Takes the width there is, up to kPageWidth.
  layout.flexibleWidth = 1;
  layout.maxWidth = Theme::kPageWidth;

  const Header header = AddHeader(card, titleKey);
  header.title.fontSize = 56;
  // Sits in the header's actions, so buttons that the owner adds there later come after it.
  Button& close = AddIconButton(header.actions, "close", ButtonKind::Quiet, "Close");
  const ScrollList list =
      AddScrollList(card, {.padding = Insets{Theme::kMargin, Theme::kMargin, 0, Theme::kMargin}}, kMaxSheetList);
  return {backdrop, panel, header.title, close, list, AddFooter(card)};
}

}  // namespace orvessa::content
