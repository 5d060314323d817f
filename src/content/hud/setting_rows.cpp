/*
 * Builds the rows of a settings list by putting a level controller on the root and storing
 * references to the new controls in it. The choice, slider and switch rows share MakeSettingCard,
 * which makes the card and a heading with title and info button; the category and separator rows
 * are plain lines. ChoiceColumns keeps working after the build and divides the choices anew
 * whenever their number changes.
 */
#include "content/hud/setting_rows.h"

#include "content/hud/hud_parts.h"
#include "level/ui/settings/setting_controls.h"
#include "level/ui/settings/slider_value_controller.h"

namespace orvessa::content {
namespace {

constexpr Insets kRowPadding = Insets::Symmetric(Theme::kPadding, 16);

/// Shares the row among up to three choices, and breaks more into even lines.
class ChoiceColumns final : public Component {
  // Sets the columns on enabling too, without waiting for a change of children.
  void OnEnable() override { OnChildrenChanged(); }
  void OnChildrenChanged() override {
    const int count = Object().ChildCount();
    // Four choices make two lines of two instead of three and one; five make three and two. The
    // lower bound keeps one column when there are no children, and without a grid nothing happens.
    if (const auto grid = Object().Find<GridLayoutGroup>()) grid->columns = count == 4 ? 2 : std::clamp(count, 1, 3);
  }
};

Button& AddInfoButton(SceneObject& row) {
  Button& info = AddIconButton(row, "information-outline", ButtonKind::Quiet, "Info");
  IconOf(info).color = Theme::kSecondary;
  info.Object().SetActive(false);
  return info;
}

/// Gives the line of the title.
SceneObject& MakeSettingCard(SceneObject& root, level::SettingControl& control) {
  MakeCard(root, {.gap = 0, .padding = kRowPadding});
  SceneObject& heading = AddRow(root, {.name = "Heading", .gap = Theme::kTightGap});
  // Holds the heading's height while the title is empty and the info button is hidden.
  LayoutOf(heading).minHeight = 112;
  control.titleTMP = AddLabel(heading, "", Theme::kBody.Bold());
  // The title takes the spare width, which pushes what follows it, the info button and perhaps a
  // switch, to the far end.
  Grow(*control.titleTMP);
  control.infoButton = AddInfoButton(heading);
  // The container is the button's own object, so switching it on or off acts on the button itself.
  control.infoContainer = control.infoButton->Object();
  return heading;
}

void AddChoice(SceneObject& grid) {
  SceneObject& row = AddRow(grid, {.name = "Choice",
                                   .padding = Insets::Symmetric(16, 8),
                                   .align = Alignment::Center,
                                   .color = Theme::Soft(Theme::kPrimary)});
  LayoutOf(row).minHeight = Theme::kTouchSize;
  row.Add<Toggle>().targetGraphic = row.Get<Image>();
  row.Get<Toggle>().disabledAlpha = 0.5f;
  auto& look = row.Add<level::ParameterToggleUI>();
  // Added before the text so that it lies beneath it. The two text colours belong to the two
  // grounds: surface on the filled shape, primary on the soft row.
  look.image = AddShape(row, "Chosen", Theme::kPrimary, {}, Theme::kRadius);
  Cover(*look.image);
  look.text = AddLabel(row, "", Theme::kBody.Bold().Centered().Lines(2));
  look.selectedColor = Theme::kSurface;
  look.unselectedColor = Theme::kPrimary;
}

}  // namespace

void BuildChoiceRow(SceneObject& root) {
  auto& control = root.Add<level::MultiToggleController>();
  MakeSettingCard(root, control);
  SceneObject& grid = AddGrid(root, 1, {.name = "Choices", .gap = Theme::kTightGap, .padding = Insets{0, 0, 0, 24}});
  control.togglesContainer = grid.Add<ToggleGroup>();
  // Replaces the single column given above as soon as the number of choices calls for more.
  grid.Add<ChoiceColumns>();
  AddChoice(grid);
}

void BuildSliderRow(SceneObject& root) {
  auto& control = root.Add<level::SliderSettingsController>();
  MakeSettingCard(root, control);
  SceneObject& row = AddRow(root, {.gap = 16});
  control.slider = row.Add<level::SliderValueController>();
  control.slider->slider = AddSlider(row, {.wholeNumbers = true});
  control.slider->sliderValueTMP = AddFigure(row, "0", Theme::kHeading.In(Theme::kPrimary).Centered());
  // Keeps the slider from changing length when the number gains or loses a digit, as long as the
  // figure fits this width.
  LayoutOf(*control.slider->sliderValueTMP).minWidth = 110;
}

void BuildSwitchRow(SceneObject& root) {
  auto& control = root.Add<level::OnOffToggleSettingsController>();
  control.onOffToggle = AddSwitch(MakeSettingCard(root, control), "");
  // Takes over the controller's starting value, so that switch and controller agree from the
  // beginning.
  control.onOffToggle->SetOnSilently(control.isOn);
}

void BuildCategoryRow(SceneObject& root) {
  MakeRow(root, {.padding = Insets{Theme::kTightGap, 0, 16, 0}});
  LayoutOf(root).minHeight = Theme::kTouchSize + 16;  // As tall without its info button as with it.
  auto& category = root.Add<level::SettingsCategoryUIController>();
  category.title = AddLabel(root, "", Theme::kHeading);
  Grow(*category.title);
  category.infoBtn = AddInfoButton(root);
  category.infoContainer = category.infoBtn->Object();
}

void BuildSeparatorRow(SceneObject& root) {
  MakeRow(root, {.gap = 24, .padding = Insets::Symmetric(Theme::kTightGap, 0)});
  root.Add<level::SeparatorController>().text = AddLabel(root, "", Theme::kCaption.Bold());
  AddDivider(root);
}

}  // namespace orvessa::content
