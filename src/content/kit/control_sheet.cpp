/*
 * Builds a page that displays the kit's controls with sample content. Most controls are there to
 * be looked at and tried; the wired ones open and close a dialog and a sheet. Both of these are
 * built once, kept inactive and merely switched on and off, so they must exist before the buttons
 * that open them.
 */
#include "content/kit/control_sheet.h"

#include "content/kit/kit.h"
#include "platform/render/texture.h"
#include "platform/ui/controls/pager.h"
#include "platform/ui/graphics/line_chart.h"

namespace orvessa::content {
namespace {

// The handler holds its own copy of the reference, and the button keeps the subscription. The same
// helper serves for opening and closing, depending on `shown`.
void ShowOnClick(Button& button, Ref<SceneObject> target, bool shown) {
  button.Keep(button.onClick.Add([=] { target->SetActive(shown); }));
}

void AddWelcome(SceneObject& body) {
  SceneObject& banner = AddBanner(body, {.gap = 20});
  SceneObject& row = AddRow(banner);
  SceneObject& texts = AddColumn(row, {.gap = 4});
  // The texts take the spare width, which pushes the play button to the far end of the row.
  Grow(texts);
  AddLabel(texts, "kit_welcome", Theme::kTitle.In(Theme::kSurface));
  AddLabel(texts, "kit_mission", Theme::kBody.In(Theme::kSurface));
  AddIconButton(row, "play", ButtonKind::Surface);
  AddProgressBar(banner, Theme::kStar).SetFillAmount(0.6f);
}

void AddButtons(SceneObject& body, SceneObject& dialog, SceneObject& sheet) {
  SceneObject& grid = AddGrid(body, 2);
  ShowOnClick(AddButton(grid, "kit_open_dialog", {.icon = "rocket"}), dialog, true);
  ShowOnClick(AddButton(grid, "kit_open_sheet", {.kind = ButtonKind::Secondary}), sheet, true);
  AddButton(grid, "kit_delete", {.kind = ButtonKind::Danger, .icon = "delete"});
  // Disabled on purpose, so the page also shows how a button looks when it cannot be pressed.
  AddButton(grid, "kit_locked", {.icon = "lock"}).SetInteractable(false);
}

void AddChoices(SceneObject& body) {
  AddSegments(body, {"kit_day", "kit_week", "kit_month"});
  // The dividers separate the rows, so the column itself needs no gap.
  SceneObject& card = AddCard(body, {.gap = 0, .padding = Insets::Symmetric(Theme::kPadding, Theme::kTightGap)});
  AddSwitch(card, "kit_music").SetOn(true);
  AddDivider(card);
  AddSwitch(card, "kit_voice");
  AddDivider(card);
  AddCheckbox(card, "kit_agree").SetOn(true);
  AddDivider(card);
  SceneObject& speed = AddRow(card);
  AddLabel(speed, "kit_speed");
  AddSlider(speed, {.max = 10, .value = 7, .wholeNumbers = true});
}

void AddFields(SceneObject& body) {
  SceneObject& card = AddCard(body);
  AddField(card, "kit_name", {.icon = "account"});
  AddField(card, "kit_password", {.content = InputContent::Password, .icon = "lock"}).SetText("hidden");
  AddLabel(card, "kit_paragraph", Theme::kCaption);
}

void AddRows(SceneObject& body) {
  SceneObject& card = AddCard(body, {.gap = Theme::kTightGap, .padding = Insets::Symmetric(Theme::kPadding, 20)});
  const ListRow level =
      AddListRow(card, {.title = "kit_level", .subtitle = "kit_mission", .icon = "rocket", .chevron = true});
  // The whole row becomes the button, while the stars go into its trailing part.
  MakeButton(level.root);
  // Two stars in colour and one in the line's grey stand for a score of two out of three.
  for (Color color : {Theme::kStar, Theme::kStar, Theme::kLine}) AddIcon(level.trailing, "star", color, 48);
  AddDivider(card);
  const ListRow progress = AddListRow(card, {.title = "kit_progress", .icon = "chart-line", .accent = Theme::kGood});
  AddSpinner(progress.trailing, Theme::kGood, 52);
  AddBadge(progress.trailing, "kit_new", Theme::kGood);

  LineChart& chart = AddUiChild(card, "Chart").Add<LineChart>();
  // The column decides the width; only the height is fixed.
  FixSize(chart, 0, 380);
  chart.color = Theme::kSecondary;
  chart.valueSuffix = "%";
  chart.xDivisions = {1, 2, 3, 4, 5};
  // The points lie on the five divisions set above, and their values read as percentages through
  // the suffix.
  chart.series = {
      {.points = {{1, 30}, {2, 46}, {3, 41}, {4, 68}, {5, 85}}, .color = Theme::kPrimary, .areaAlpha = 0.1f}};
}

void AddPictures(SceneObject& body) {
  const ScrollList carousel = AddCarousel(body);
  for (float hue : {0.66f, 0.48f, 0.08f, 0.9f}) {
    // The hue shifts slightly across the picture and the brightness falls along y. At (1, 1) the
    // largest hue, 0.9, reaches 0.96 and so does not wrap round, and the brightness is down to
    // 0.5.
    const auto dusk =
        PaintTexture(16, 16, [=](Vector2 at) { return Color::FromHsv(hue + at.x * 0.06f, 0.7f, 1 - at.y * 0.5f); });
    // The fixed size matters here, since a carousel's items have to bring their own width.
    Image& picture = AddPicture(carousel.content, Sprite::FromTexture(dusk), {400, 260});
    Float(AddLabel(picture, "kit_level", Theme::kHud), Alignment::Center);
  }
  SceneObject& pager = AddUiChild(body, "Pager");
  FixSize(pager, 0, 620);
  // Clips whatever part of a page lies outside the pager's fixed height or its width.
  pager.Add<Mask>();
  pager.Add<Pager>();
  AddHero(pager, "trophy", "kit_welcome", "kit_mission");
  AddHero(pager, "check", "kit_progress", "kit_mission", Theme::kGood);
}

SceneObject& AddDialog(SceneObject& root) {
  SceneObject& dialog = AddUiChild(root, "Dialog");
  const DialogFrame frame = MakeDialogFrame(dialog, "kit_welcome", "kit_paragraph");
  ShowOnClick(AddButton(frame.buttons, "kit_start"), dialog, false);
  ShowOnClick(AddButton(frame.buttons, "kit_later", {.kind = ButtonKind::Quiet}), dialog, false);
  // Hidden only after it is complete; the opening button merely activates it again. The dialog
  // keeps its state between showings, as nothing is rebuilt.
  dialog.SetActive(false);
  return dialog;
}

SceneObject& AddSheet(SceneObject& root) {
  SceneObject& sheet = AddUiChild(root, "Sheet");
  const SheetFrame frame = MakeSheetFrame(sheet, "kit_open_sheet");
  SceneObject& choices = AddColumn(frame.list.content, {.gap = 0});
  // These names are written out in their own languages, whereas the other labels on the page are
  // given by key.
  for (const char* language : {"English", "עברית", "العربية"}) AddRadio(choices, language);
  // Relies on the radios being the column's only children so far: anything added ahead of them
  // would take the place of the first one.
  choices.Child(0).Get<Toggle>().SetOn(true);
  ShowOnClick(frame.close, sheet, false);
  sheet.SetActive(false);
  return sheet;
}

}  // namespace

void BuildControlSheet(SceneObject& root) {
  MakeCanvas(root);
  const Page page = MakePage(AddUiChild(root, "Controls"), {.title = "kit_title", .back = true});
  AddIconButton(page.header.actions, "settings");
  // Added to the root after the page, as its siblings rather than inside its body, so they neither
  // scroll with the page nor take room in its column.
  SceneObject& dialog = AddDialog(root);
  SceneObject& sheet = AddSheet(root);
  AddWelcome(page.body);
  AddButtons(page.body, dialog, sheet);
  AddChoices(page.body);
  AddFields(page.body);
  AddRows(page.body);
  AddPictures(page.body);
}

}  // namespace orvessa::content
