/*
 * Builds the cards of the result screen as functions that each fill an empty root. All but the
 * warning card start from `MakeMeasurementCard`, which makes the title, the subtitle and the info
 * button, and then add their own content and store it in the widget component on the root. Titles
 * and values start empty, for the widgets to fill. The cards with bars or pies hold no parts yet:
 * they name a container and a builder that makes one part, so the number of parts is open.
 */
#include "content/hud/result_cards.h"

#include "content/hud/hud_parts.h"
#include "level/results/screen/result_screen_widgets.h"

namespace orvessa::content {
namespace {

constexpr LabelStyle kValue = Theme::kDisplay.In(Theme::kPrimary);
constexpr Color kLeftSide = Theme::kPrimary, kRightSide = Color::Hex(0xC2510A);

/// Gives the line of the title, which ends in the info button.
SceneObject& MakeMeasurementCard(SceneObject& root, level::ResultScreenCard& card) {
  MakeCard(root, {.gap = 16});
  card.heightUnit = 4;
  // The negative insets let the heading reach into the padding of the card, so the info button
  // stands closer to the edge.
  SceneObject& heading = AddRow(root, {.name = "Heading", .gap = 16, .padding = Insets{0, -28, -12, 0}});
  SceneObject& texts = AddColumn(heading, {.gap = 0});
  // The texts take all the spare width, which pushes the info button to the end of the line.
  Grow(texts);
  card.titleField = AddLabel(texts, "", Theme::kHeading.Lines(1));
  card.subTitleField = AddLabel(texts, "", Theme::kCaption.Lines(2));
  card.subTitleField->lineHeight = 1.2f;
  card.infoButton = AddIconButton(heading, "information-outline", ButtonKind::Quiet, "Info");
  IconOf(*card.infoButton).color = Theme::kSecondary;
  return heading;
}

/// A number over its caption.
Text& AddCaptioned(SceneObject& row, const char* key, const LabelStyle& style) {
  // The key serves as the object's name and as the caption. The number is a direct child of this
  // column, and `BuildNumberCard` depends on that when it takes the number's parent as the
  // container to hide.
  SceneObject& column = AddColumn(row, {.name = key, .gap = 0});
  Grow(column);
  Text& number = AddFigure(column, "", style);
  AddLabel(column, key, Theme::kCaption.Aligned(style.alignment).Lines(1));
  return number;
}

void BuildBarPart(SceneObject& root) {
  MakeColumn(root, {.gap = 6});
  auto& part = root.Add<level::BarAndValueController>();
  SceneObject& line = AddRow(root, {.gap = 16, .align = Alignment::Right});
  part.label = AddLabel(line, "", Theme::kBody.Lines(1));
  Grow(*part.label);
  part.value = AddFigure(line, "", Theme::kBody.Bold());
  // What comes back is the fill, so the whole bar is its parent. This part uses `slicedBarFill`,
  // while the pie sets `barFill` of the same component.
  part.slicedBarFill = AddProgressBar(root, Theme::kPrimary, 24);
  part.bar = part.slicedBarFill->Object().Parent();
}

void BuildPiePart(SceneObject& root) {
  MakeColumn(root, {.gap = 8, .align = Alignment::Top});
  auto& part = root.Add<level::BarAndValueController>();
  Image& track = AddShape(root, "Pie", Theme::kPrimary.WithAlpha(0.2f), {210, 210});
  Image& fill = AddShape(track, "Fill", Theme::kPrimary, {210, 210});
  // Track and fill share one size and one ring width, so the fill lies exactly over the track. The
  // hole that remains for the value is 210 - 2 * 28 = 154 wide.
  track.ringWidth = fill.ringWidth = 28;
  fill.fillDirection = FillDirection::Clockwise;
  part.bar = track.Object();
  part.barFill = fill;
  part.value = AddFigure(track, "", Theme::kHeading.Centered());
  Cover(*part.value);
  part.label = AddLabel(root, "", Theme::kCaption.Centered().Lines(2));
}

level::ManyNumberWidget& MakeManyNumberCard(SceneObject& root) {
  auto& card = root.Add<level::ManyNumberWidget>();
  card.valueField = AddFigure(MakeMeasurementCard(root, card), "", kValue.Sized(72));
  // The number is added last, after the texts at index 0 and the info button at index 1. Moving it
  // to index 1 puts it between them.
  card.valueField->Object().SetSiblingIndex(1);
  return card;
}

// References to the parts of one half of the symmetry card that the widget has to know. The bar is
// not among them, since it is the parent of `fill`.
struct Side {
  Image& fill;
  Text& average;
  Text& maximum;
};

Side AddSide(SceneObject& row, const char* key, Color color) {
  SceneObject& column = AddColumn(row, {.name = key, .gap = 8});
  Grow(column);
  AddLabel(column, key, Theme::kBody.Bold().In(color).Centered());
  Image& fill = AddProgressBar(column, color, 24);
  SceneObject& numbers = AddRow(column, {.gap = 8});
  const LabelStyle style = Theme::kHeading.Centered();
  // The braces fix the order: their items are evaluated from left to right, so the average is
  // added to the row before the best. Arguments of an ordinary function call would have no such
  // guarantee.
  return {fill, AddCaptioned(numbers, "result_screen_average", style),
          AddCaptioned(numbers, "result_screen_best", style)};
}

}  // namespace

// The widget gets just the shared heading fields. The text of the note is fixed, so nothing keeps
// a reference to it.
void BuildNotEnoughDataCard(SceneObject& root) {
  MakeMeasurementCard(root, root.Add<level::NotEnoughDataWidget>());
  SceneObject& note = AddRow(root, {.gap = 24});
  AddIconTile(note, "chart-line", Theme::kSecondary);
  Grow(AddLabel(note, "result_screen_too_little_data", Theme::kBody.In(Theme::kSecondary)));
}

void BuildNumberCard(SceneObject& root) {
  auto& card = root.Add<level::NumberWidget>();
  MakeMeasurementCard(root, card);
  SceneObject& numbers = AddRow(root);
  card.valueField = AddLabel(numbers, "", kValue.Lines(2));
  card.valueField->lineHeight = 1.15f;
  Grow(*card.valueField);
  card.avgField = AddCaptioned(numbers, "result_screen_average", kValue);
  card.maxField = AddCaptioned(numbers, "result_screen_best", kValue.In(Theme::kGood));
  card.avgContainer = card.avgField->Object().Parent();
  card.maxContainer = card.maxField->Object().Parent();
  // The columns are hidden and not just the numbers, so the captions go with them and the main
  // value can take the width of the row.
  card.avgContainer->SetActive(false);
  card.maxContainer->SetActive(false);
  card.barFillImage = AddProgressBar(root, Theme::kPrimary, 32);
  card.bar = card.barFillImage->Object().Parent();
}

void BuildBarsCard(SceneObject& root) {
  level::ManyNumberWidget& card = MakeManyNumberCard(root);
  card.valueContainer = AddColumn(root, {.name = "Parts", .gap = 21});
  // The function itself is stored as the template, and each run of it fills the root of one more
  // part.
  card.barPrefab = BuildBarPart;
}

void BuildPiesCard(SceneObject& root) {
  level::ManyNumberWidget& card = MakeManyNumberCard(root);
  // Parts stand three to a row, so five of them take two rows.
  card.valueContainer = AddGrid(root, 3, {.name = "Parts", .gap = 20});
  card.barPrefab = BuildPiePart;
}

void BuildSymmetryCard(SceneObject& root) {
  auto& card = root.Add<level::SymmetryWidget>();
  MakeMeasurementCard(root, card);
  // Not mirrored, because left and right here mean the sides of the body and must keep their
  // places in each language.
  SceneObject& sides = AddRow(root, {.name = "Sides", .gap = Theme::kMargin, .mirrorable = false});
  const Side left = AddSide(sides, "result_screen_left", kLeftSide);
  const Side right = AddSide(sides, "result_screen_right", kRightSide);
  card.barLFillImage = left.fill;
  card.barL = left.fill.Object().Parent();
  card.avgLField = left.average;
  card.maxLField = left.maximum;
  card.barRFillImage = right.fill;
  card.barR = right.fill.Object().Parent();
  card.avgRField = right.average;
  card.maxRField = right.maximum;

  // The card stacks its children in the order they are added, so this label stands above the chart
  // and the one for the other axis below it.
  card.axisLabelY = AddLabel(root, "", Theme::kCaption.Lines(1));
  card.axisLabelY->mirrorable = false;
  card.chart = AddUiChild(root, "Chart").Add<LineChart>();
  card.chart->color = Theme::kSecondary;
  card.chart->labelSize = 36;
  // The left line is told from the right one by its dots as well.
  card.chart->series = {
      {.name = level::SymmetryWidget::CATEGORY_LEFT, .color = kLeftSide, .pointSize = 22},
      {.name = level::SymmetryWidget::CATEGORY_RIGHT, .color = kRightSide, .lineThickness = 8, .pointSize = 0}};
  // The chart takes the height that the other rows of the card leave.
  Grow(*card.chart);
  card.axisLabelX = AddLabel(root, "", Theme::kCaption.Centered().Lines(1));
}

void BuildWarningCard(SceneObject& root) {
  // The normal card colour with 22 percent of the star colour mixed in, which sets the warning
  // apart from the measurements.
  MakeCard(root, {.color = Lerp(Theme::kSurface, Theme::kStar, 0.22f)});
  SceneObject& row = AddRow(root);
  AddIcon(AddShape(row, "Mark", Theme::kStar, {112, 112}), "alert", Theme::kInk, 68);
  SceneObject& texts = AddColumn(row, {.gap = 0});
  Grow(texts);
  auto& card = root.Add<level::WarningWidget>();
  card.titleField = AddLabel(texts, "", Theme::kHeading);
  card.textField = AddLabel(texts, "", Theme::kBody);
}

}  // namespace orvessa::content
