/*
 * Builds the result screen below the given managers object: an overlay with a backdrop and a page,
 * and on the page a summary banner, a column for the cards and a bubble for explanations. The
 * order in `AddResultScreen` matters, since the bubble is created inside the card column. No card
 * is built here: the controller receives the builders as templates, and the left-to-right and
 * right-to-left slots get the same one because the cards mirror themselves.
 */
#include "content/hud/hud_parts.h"
#include "content/hud/level_ui.h"
#include "content/hud/result_cards.h"
#include "content/kit/illustrations.h"
#include "level/results/screen/result_screen_controller.h"
#include "level/results/screen/result_screen_widgets.h"

namespace orvessa::content {
namespace {

using level::ResultScreenController;

// The template for one cell of the statistics grid. `AddSummary` hands it to the controller, so
// label and value stay empty until an entry is filled.
void BuildStatistic(SceneObject& root) {
  MakeColumn(root, {.gap = 0, .padding = Insets::Symmetric(28, 16), .color = kNight.WithAlpha(0.3f)});
  auto& entry = root.Add<level::ResultScreenGameStatEntry>();
  entry.label = AddLabel(root, "", Theme::kCaption.In(kMist).Lines(2));
  entry.label->lineHeight = 1.2f;
  entry.value = AddLabel(root, "", Theme::kTitle.Sized(56).In(Theme::kSurface).Lines(2));
}

void AddSummary(ResultScreenController& screen, SceneObject& body) {
  SceneObject& banner = AddBanner(body, {.name = "Summary", .gap = 24});
  SceneObject& heading = AddRow(banner);
  SceneObject& titles = AddColumn(heading, {.gap = 0});
  Grow(titles);
  screen.levelTitle = AddLabel(titles, "", Theme::kTitle.In(Theme::kSurface));
  screen.gameTitle = AddLabel(titles, "", Theme::kBody.In(kMist));
  screen.settingsToggleButton = AddIconButton(heading, "tune", ButtonKind::Surface, "Settings or statistics");
  // The icon starts as "tune", the same picture as `goToSettingsImage`, so the button first offers
  // the way to the settings. The two sprites below are the pictures to switch between.
  screen.settingsToggle = IconOf(*screen.settingsToggleButton);
  screen.goToSettingsImage = Sprite::Icon("tune");
  screen.goToGameStatsImage = Sprite::Icon("chart-bar");
  // The field holds the object and not the text, so the heading can be shown or hidden as a whole.
  screen.settingsLabel = AddLabel(banner, "result_screen_game_settings", Theme::kHeading.In(Theme::kSurface)).Object();
  screen.gameStatsParent = AddGrid(banner, 2, {.name = "Statistics", .gap = 16});
  screen.gameStatsEntry = BuildStatistic;
}

/// Covers the card that it is put on.
void AddInfoBubble(ResultScreenController& screen) {
  Image& bubble = AddUiChild(*screen.widgetsParent, "Explanation").Add<Image>();
  bubble.color = Theme::kInk;
  bubble.cornerRadius = Theme::kRadius;
  Cover(bubble);
  // The whole bubble is the button, so a tap anywhere on it counts. The cross is only a picture
  // that shows this.
  MakeButton(bubble);
  Float(AddIcon(bubble, "close", Theme::kSurface), Alignment::TopRight, {-48, -Theme::kPadding});
  SceneObject& room = AddUiChild(bubble.Object(), "Room");
  // The inset of 136 keeps the text clear of the cross in the corner.
  RectOf(room).Fill({Theme::kPadding, 136, Theme::kPadding, 24}).SetMirrorable(true);
  screen.infoTextField = AddLabel(room, "", Theme::kBody.In(Theme::kSurface).Aligned(Alignment::TopLeft));
  // A long explanation may shrink to fit the room, but not below this size.
  screen.infoTextField->minFontSize = 26;
  Cover(*screen.infoTextField);
  screen.infoPanel = bubble.Object();
}

}  // namespace

void AddResultScreen(SceneObject& managers) {
  auto& screen = managers.AddChild("Result screen").Add<ResultScreenController>();
  SceneObject& canvas = AddOverlay(screen.Object(), "Canvas", kResultScreenOrder);
  screen.canvas = canvas;
  screen.bgImg = AddUiChild(canvas, "Backdrop").Add<Image>();
  screen.bgImg->color = Theme::kBackground;
  Cover(*screen.bgImg);

  // The panel is a sibling of the backdrop and not its child, so it can be moved or scaled while
  // the backdrop goes on covering the screen.
  SceneObject& panel = AddUiChild(canvas, "Panel");
  const Page page = MakePage(panel, {.title = "result_screen_heading"});
  screen.panelContainer = RectOf(panel);
  screen.closeButton = AddIconButton(page.header.actions, "close", ButtonKind::Secondary, "Close results");
  AddSummary(screen, page.body);
  // Must be set before `AddInfoBubble`, which dereferences it to create the bubble.
  screen.widgetsParent = AddColumn(page.body, {.name = "Cards"});
  AddInfoBubble(screen);

  screen.notEnoughDataWidgetPrefab = screen.notEnoughDataWidgetPrefab_rtl = BuildNotEnoughDataCard;
  screen.singleNumberWidgetPrefab = screen.singleNumberWidgetPrefab_rtl = BuildNumberCard;
  screen.manyNumberWidgetPrefab = screen.manyNumberWidgetPrefab_rtl = BuildBarsCard;
  screen.manyPiesWidgetPrefab = screen.manyPiesWidgetPrefab_rtl = BuildPiesCard;
  screen.symmetryWidgetPrefab = screen.symmetryWidgetPrefab_rtl = BuildSymmetryCard;
  // The warning has one slot for both directions of writing, unlike the cards above.
  screen.warningWidgetPrefab = BuildWarningCard;
}

}  // namespace orvessa::content
