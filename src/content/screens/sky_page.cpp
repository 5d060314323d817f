/*
 * Builds the two page outlines on the night sky. Both start from the same column, which covers the
 * root, adds the stars before any content and is limited to the page's width. One outline then
 * puts a light sheet with a scroll list under a greeting, the other a large picture over a
 * message. Each returns references into the tree it built, for the screen to fill and wire.
 */
#include "content/screens/sky_page.h"

namespace orvessa::content {
namespace {

// Three uses must agree: the page reaches 64 below the screen, the sheet's corners round by 64,
// and the sheet pads its bottom by 64 to keep the footer in view.
constexpr float kSheetRadius = 64;

}  // namespace

SceneObject& MakeSkyColumn(SceneObject& root, const BoxOptions& options, float lowestStar) {
  RectOf(root).Fill();
  root.Add<StackLayoutGroup>();
  AddNightSky(root, lowestStar);
  SceneObject& column = AddColumn(root, options);
  LayoutOf(column).maxWidth = Theme::kPageWidth;
  return column;
}

SheetPage MakeSheetPage(SceneObject& root, const SkyPageOptions& options) {
  // The sheet's lower corners lie below the screen. No stars: behind Hebrew and Arabic they would read as vowel marks.
  SceneObject& column = MakeSkyColumn(root, {.name = "Page", .gap = 0, .padding = Insets{0, 0, 0, -kSheetRadius}}, 1);

  SceneObject& top = AddRow(column, {.name = "Greeting", .gap = 8, .padding = Insets{Theme::kMargin, 24, 48, 40}});
  SceneObject& words = AddColumn(top, {.gap = Theme::kTightGap, .align = Alignment::Left});
  Grow(words);
  Button& back = AddIconButton(words, "chevron-left", ButtonKind::Surface, "Back");
  back.Object().SetActive(false);
  AddLabel(words, options.title, Theme::kTitle.Sized(68).In(Theme::kSurface)).lineHeight = 1.2f;
  AddLabel(words, options.subtitle, Theme::kCaption.In(kMist));
  AddAstronautScene(top, options.icon, options.planet, 0.54f, options.pose);

  SceneObject& sheet = AddColumn(
      column, {.name = "Sheet", .gap = 0, .padding = Insets{0, 0, 32, kSheetRadius}, .color = Theme::kBackground});
  sheet.Get<Image>().cornerRadius = kSheetRadius;
  // The sheet takes the height the greeting leaves, so it reaches the bottom even when its list is
  // short.
  Grow(sheet);
  const ScrollList list =
      AddScrollList(sheet, {.name = "Body", .gap = 24, .padding = Insets{Theme::kMargin, Theme::kMargin, 24, 24}});
  SceneObject& footer = AddColumn(
      sheet, {.name = "Footer", .gap = Theme::kTightGap, .padding = Insets{Theme::kMargin, Theme::kMargin, 8, 40}});
  return {back, list, footer};
}

PosterPage MakePosterPage(SceneObject& root, const SkyPageOptions& options) {
  SceneObject& column = MakeSkyColumn(root, {.name = "Page", .gap = 24, .padding = Insets{80, 80, 48, 56}});
  // This spacer and the one below the text share the spare height, which centres the message and
  // leaves the footer at the bottom.
  AddSpacer(column);
  SceneObject& art = AddAstronautScene(column, options.icon, options.planet, 1, options.pose);
  AddSpacer(column, 24);
  Text& title = AddLabel(column, options.title, kSkyTitle);
  Text& text = AddLabel(column, options.subtitle, kSkyText.Lines(6));
  AddSpacer(column);
  return {art, title, text, AddColumn(column, {.name = "Footer", .gap = Theme::kTightGap})};
}

Button& AddSkyButton(Element parent, std::string_view key) {
  Button& button = AddButton(parent, key, {.kind = ButtonKind::Quiet});
  // Set after AddButton, which styles the label for its kind.
  LabelOf(button).color = Theme::kSurface;
  return button;
}

}  // namespace orvessa::content
