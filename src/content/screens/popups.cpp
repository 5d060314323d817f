/*
 * Builds the widgets of the shell's popups: a dialog, a picker, a toast, a loading screen and a
 * loader. Each builder adds a controller to the root it is given, makes the widgets beneath or on
 * that root and, where the controller works with them, stores references to them in its fields.
 * Labels that depend on the moment are made empty, to be written once the popup is in use.
 */
#include "content/screens/shell_screens.h"
#include "content/screens/sky_page.h"
#include "screens/popups/base_dialog_controller.h"
#include "screens/popups/general_picker_popup.h"
#include "screens/popups/loaders.h"
#include "screens/popups/simple_list_element_text_ui_controller.h"
#include "screens/popups/toast_controller.h"
#include "screens/widgets/animate_fade.h"

namespace orvessa::content {
namespace {

constexpr int kLoaderOrder = 900;

// Builds one row and leaves it inactive, so that the list does not show a blank option by itself.
void AddPickerRow(SceneObject& list) {
  const ListRow row = AddListRow(list, {.name = "Option"});
  auto& controller = row.root.Add<screens::SimpleListElementTextUIController>();
  controller.titleTmp = row.title;
  controller.infoTmp = row.subtitle;
  controller.listButton = MakeButton(row.root);
  controller.infoPopupButton = AddIconButton(row.trailing, "information-outline", ButtonKind::Quiet, "Info");
  // The container is the button's own object, so switching the container off takes the button away
  // with it.
  controller.infoPopupContainer = controller.infoPopupButton->Object();
  // The mark only shows the choice; the whole row is the button.
  SceneObject& mark = AddRow(row.trailing, {.name = "Mark"});
  // Without this, a tap on the radio would be caught by the radio and miss the row's button.
  mark.Add<CanvasGroup>().blocksRaycasts = false;
  LayoutOf(AddRadio(mark, "")).minWidth = 0;
  // The mark is a group of one, which must be able to go off again when another row is chosen.
  mark.Get<ToggleGroup>().allowSwitchOff = true;
  row.root.SetActive(false);
}

}  // namespace

void BuildDialog(SceneObject& root) {
  auto& dialog = root.Add<screens::BaseDialogController>();
  const DialogFrame frame = MakeDialogFrame(root);
  dialog.dialogContainer = frame.panel.Add<CanvasGroup>();
  dialog.dialogBackground = frame.backdrop;
  dialog.titleTmp = frame.title;
  dialog.bodyTmp = frame.body;
  dialog.inputTmp = AddField(frame.content, "", {.name = "DialogInput"});
  dialog.inputPlaceholderTmp = dialog.inputTmp->placeholder;
  // The spacer hangs in the panel, not in the button row, so hiding that row leaves it in place.
  dialog.noButtonsSpacer = AddSpacer(frame.panel, Theme::kTightGap);
  dialog.buttonContainer = frame.buttons;
  dialog.positiveBtn = AddButton(frame.buttons, "", {.kind = ButtonKind::Secondary, .name = "Positive"});
  dialog.negativeBtn = AddButton(frame.buttons, "", {.kind = ButtonKind::Quiet, .name = "Negative"});
  dialog.positiveTmp = LabelOf(*dialog.positiveBtn);
  dialog.negativeTmp = LabelOf(*dialog.negativeBtn);
  dialog.defaultTextColor = Theme::kPrimary;
  dialog.warningTextColor = Color::Hex(0xB52F2F);  // Darker than the theme's, to be readable on the pale button.
  dialog.nonInteractableButtonTextColor = Theme::kSecondary;
}

void BuildPicker(SceneObject& root) {
  auto& picker = root.Add<screens::GeneralPickerPopup>();
  const SheetFrame sheet = MakeSheetFrame(root);
  sheet.list.content.Get<VerticalLayoutGroup>().spacing = 0;
  picker.contentTransform = sheet.list.content;
  picker.titleText = sheet.title;
  picker.closeButton = sheet.close;
  picker.scrollRect = sheet.list.view;
  AddPickerRow(sheet.list.content);
}

void BuildToast(SceneObject& root) {
  auto& toast = root.Add<screens::ToastController>();
  MakeRow(root, {.padding = Insets::All(Theme::kPadding), .color = Theme::kSurface}).Get<Image>().shadow = {
      Theme::kInk.WithAlpha(0.3f), {0, -8}, 30};
  FixSize(root, 984, 0);
  Float(root, Alignment::Top);
  // The pivot is at zero in height, so the toast is placed by an edge and its position holds
  // however tall the texts make it.
  RectOf(root).SetPivot({0.5f, 0});
  toast.btn = MakeButton(root);
  AddIconTile(root, "bell", Theme::kPrimary);
  SceneObject& texts = AddColumn(root, {.gap = 0});
  Grow(texts);
  toast.title = AddLabel(texts, "", Theme::kBody.Bold());
  toast.text = AddLabel(texts, "", Theme::kCaption);
}

void BuildLoadingScreen(SceneObject& root) {
  root.Add<screens::LoadingScreenController>();
  // It may be shown on its side, as the screen turns for a level.
  SceneObject& column = MakeSkyColumn(root, {.gap = 24, .padding = Insets::All(80), .align = Alignment::Center});
  SceneObject& art = AddAstronautScene(column, "rocket", kMint, 0.85f, {.leftArm = 25, .rightArm = 140, .lean = -16});
  SceneObject& twinkle = AddUiChild(art, "Twinkle");
  // The fade sits on the parent of the four stars, so they dim and brighten together.
  twinkle.Add<screens::AnimateFade>();
  for (Vector2 place : {Vector2{-420, -120}, {-40, 330}, {430, 300}, {400, -140}})
    PlaceIcon(twinkle, "star", place, 44, Theme::kSurface);
  AddLabel(column, "loading_title", kSkyTitle);
  AddLabel(column, "loading_hint", kSkyText);
  // With the column's gap of 24, this sets the spinner 24 + 1 + 24 = 49 from the hint instead of
  // 24.
  AddSpacer(column, 1);
  AddSpinner(column, Theme::kSurface, 96);
}

void BuildLoader(SceneObject& root) {
  auto& loader = root.Add<screens::LoaderScreenController>();
  loader.raycaster = MakeCanvas(root, kLoaderOrder);
  // Added before the spinner, so that the spinner is drawn over it.
  Image& backdrop = AddUiChild(root, "Backdrop").Add<Image>();
  RectOf(backdrop).Fill();
  backdrop.color = kNight;
  loader.blackBgImage = backdrop;
  loader.defaultLoaderContainer = AddSpinner(root, Theme::kSurface, 144).Object();
}

}  // namespace orvessa::content
