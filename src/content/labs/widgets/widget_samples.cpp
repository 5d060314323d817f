/*
 * Builds the cards of widget samples and joins the controls within each card by callbacks and
 * component references. The callbacks hold plain references to neighbouring widgets, so those
 * widgets have to live as long as the button, switch or slider that calls them. The popup sample
 * differs from the rest: its dialog hangs on the screen, while its card has just the buttons.
 */
#include <fmt/format.h>

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/localization/rtl_components.h"
#include "content/kit/kit.h"
#include "content/labs/widgets/samples.h"
#include "content/screens/priority_selector_content.h"
#include "platform/ui/ui_tweens.h"
#include "screens/intro/story_indicator_controller.h"
#include "screens/popups/general_popup.h"
#include "screens/popups/loaders.h"
#include "screens/widgets/control_companions.h"
#include "screens/widgets/radial_layout.h"
#include "screens/widgets/rect_followers.h"
#include "screens/widgets/text_widgets.h"
#include "screens/widgets/toggle_button_controller.h"
#include "util/scene/activation.h"

namespace orvessa::content {
namespace {

// The button keeps its own subscription, so callers have no handle to store.
void OnClick(Button& button, std::function<void()> action) { button.Keep(button.onClick.Add(std::move(action))); }

// Leaves one parameter, the card, so that this sample fits the list in AddWidgetSamples.
void AddPriority(SceneObject& card) { AddPrioritySelector(card, "gallery_priority_", ButtonKind::Quiet); }

/// A switch that a button flips too. It colours its own label, and unlocks the two-state button.
void AddSwitches(SceneObject& card) {
  Toggle& toggle = AddSwitch(card, "kit_voice");
  auto& tint = card.Add<screens::ToggleableTextColorChanger>();
  tint.toggle = toggle;
  tint.textColorSelector = LabelOf(toggle);
  tint.isToggled = Theme::kGood;
  tint.isNotToggled = Theme::kInk;

  SceneObject& buttons = AddGrid(card, 2);
  auto& proxy = card.Add<screens::ButtonToToggleProxy>();
  proxy.toggle = toggle;
  proxy.btn = AddButton(buttons, "gallery_flip", {.kind = ButtonKind::Secondary});

  Button& music = AddButton(buttons, "kit_music", {.kind = ButtonKind::Secondary, .icon = "music-note"});
  auto& twoState = music.Object().Add<screens::ToggleButtonController>();
  twoState.buttonBackground = music.Object().Get<Image>();
  twoState.buttonImage = IconOf(music);
  twoState.buttonText = LabelOf(music);
  // The two colours are crossed: when on, the strong one is the main colour and the soft one the
  // tint, and when off they change places. Setting both alike would lose the contrast between
  // them.
  twoState.onColor = twoState.offTintColor = Theme::kGood;
  twoState.offColor = twoState.onTintColor = Theme::Soft(Theme::kGood);
  OnClick(music, [&twoState] { twoState.ToggleState(); });
  // Locked by hand at the start, because the listener below acts only when the switch changes.
  music.SetInteractable(false);
  music.Keep(toggle.onValueChanged.Add([&music](bool on) { music.SetInteractable(on); }));

  auto& hint = card.Add<screens::InteractableTextColorChanger>();
  // The hint watches the music button and not the switch, so a flip reaches it in two steps: the
  // switch sets whether the button can be used, and the hint's colour goes by that.
  hint.selectableComponent = music;
  hint.textColorSelector = AddLabel(card, "gallery_switch_hint", Theme::kCaption);
  hint.interactable = Theme::kGood;
  hint.notInteractable = Theme::kSecondary;
}

/// A slider turns the wheel and fills the story bar.
void AddWheel(SceneObject& card) {
  static constexpr std::array kIcons = {"rocket", "compass", "airplane", "shield", "crown", "star"};
  // The index of the last icon, 5 for the six above. It is both the slider's upper end and the
  // divisor of the story's fill, so adding an icon needs no other change here.
  constexpr int kLast = kIcons.size() - 1;
  SceneObject& place = AddUiChild(card, "WheelPlace");
  FixSize(place, 0, 420);
  auto& wheel = AddUiChild(place, "Wheel").Add<screens::RadialLayout>();
  wheel.radius = 160;
  wheel.slice = 300;
  for (const char* icon : kIcons) AddIcon(wheel, icon, Theme::kPrimary, 88);

  auto& reading = place.Add<screens::IconTextComponent>();
  reading.textTMP = AddLabel(place, "", Theme::kTitle.Centered());
  Cover(*reading.textTMP);
  auto& story = card.Add<screens::StoryIndicatorController>();
  story.fillSlider = AddSlider(card, {.name = "Story"});
  // Only a display: its fill comes from the other slider, so it mustn't be dragged.
  story.fillSlider->SetInteractable(false);

  // Steps count from zero and the reading from one. At step 2 the wheel scrolls to index 2, the
  // reading shows 3 of 6 and the story is filled to 2 / 5 = 0.4. The captured references stay good
  // after this function returns, since they refer to components and not to locals.
  const auto show = [&wheel, &reading, &story](float step) {
    wheel.ScrollTo(static_cast<int>(step), 0.3f);
    reading.SetText(fmt::format("{}/{}", step + 1, kLast + 1));
    story.SetFill(step / kLast);
  };
  Slider& slider = AddSlider(card, {.max = kLast, .wholeNumbers = true, .name = "Turn"});
  slider.Keep(slider.onValueChanged.Add(show));
  // The slider hasn't reported a change yet, so the first reading is written here.
  reading.SetText(fmt::format("1/{}", kLast + 1));
}

/// A tap frames the buttons from the first to the tapped one, and a badge keeps to the frame.
void AddHighlight(SceneObject& card) {
  SceneObject& row = AddRow(card, {.padding = Insets{0, 0, 0, 90}, .align = Alignment::Center});
  auto& highlighter = card.Add<screens::SimpleHighlighter>();
  highlighter.highlighterPositioner = card.Add<screens::MultipleRectCoverPosition>();
  Image& frame = AddShape(card, "Frame", Theme::kStar, {1, 1});
  frame.ringWidth = 8;
  Float(frame, Alignment::Center);
  frame.Object().SetActive(false);
  highlighter.highlighter = frame;

  // AddBadge gives an inner part of the badge. The object to place, move and hide is that part's
  // parent.
  SceneObject& badge = *AddBadge(card, "kit_new", Theme::kGood).Object().Parent();
  Float(badge, Alignment::Center);
  auto& follower = badge.Add<screens::ObjectPositioningController>();
  follower.sourceRect = RectOf(frame);
  follower.targetRect = RectOf(badge);
  badge.SetActive(false);

  // Grows by one rect on each pass, and each handler copies it as it stands then. A tap on the
  // first button so frames one rect, on the second two and on the third all three. Capturing it by
  // reference would leave the handlers with a vector that is gone once this function returns.
  std::vector<Ref<RectTransform>> covered;
  for (const char* icon : {"account", "heart", "trophy"}) {
    Button& button = AddIconButton(row, icon, ButtonKind::Secondary);
    covered.emplace_back(RectOf(button));
    OnClick(button, [&highlighter, &badge, covered] {
      highlighter.HighlightRects(covered);
      badge.SetActive(true);
    });
  }
}

void AddTexts(SceneObject& card) {
  AddLabel(card, "").Object().Add<screens::TMPTextPerPlatform>().androidLocalizedKey = "kit_paragraph";
  Text& link = AddLabel(card, "", Theme::kBody.In(Theme::kPrimary));
  link.SetText("<link=https://example.org><u>example.org</u></link>");
  // The text has to receive taps itself, or the link handler gets none.
  link.raycastTarget = true;
  link.Object().Add<screens::TMPLinkClickHandler>();

  // Made from a bare Text, so size and colour are set by hand. The sample mixes Hebrew letters
  // with digits, which run in opposite directions within one line.
  Text& greeting = AddUiChild(card, "Greeting").Add<Text>();
  greeting.SetText("שלום 123");
  greeting.fontSize = Theme::kBody.size;
  greeting.color = Theme::kInk;
  greeting.Object().Add<catalog::StaticTMP>();

  auto& direction = card.Add<catalog::RTLEnable>();
  direction.Targets = {AddLabel(card, "gallery_right_to_left", Theme::kCaption).Object()};
  direction.InvertedTargets = {AddLabel(card, "gallery_left_to_right", Theme::kCaption).Object()};

  SceneObject& track = AddUiChild(card, "Track");
  FixSize(track, 0, 24);
  AddShape(track, "Capped", Theme::kLine, {1, 24}).Object().Add<screens::ResponsiveScreenHelper>();
}

void AddPopups(SceneObject& card, SceneObject& screen) {
  SceneObject& popup = AddUiChild(screen, "Popup");
  const DialogFrame frame = MakeDialogFrame(popup, "kit_welcome", "kit_mission");
  popup.Add<screens::GeneralPopup>().closeBtn = AddButton(frame.buttons, "kit_later");
  popup.Add<util::DisableOnAwake>();
  Cover(popup);

  SceneObject& buttons = AddGrid(card, 2);
  OnClick(AddButton(buttons, "gallery_popup"), [&popup] { popup.SetActive(true); });
  OnClick(AddButton(buttons, "gallery_loader"), [] {
    // The instance is looked up at the tap, not when the card is built, and is used at once, so a
    // loader has to exist by then.
    screens::LoaderScreenController& loader = *screens::LoaderScreenController::Instance();
    loader.ShowLoader();
    // Nothing else in this sample hides the loader again. The call is made on the loader and not
    // on the button.
    DelayedCall(loader, 2, [&loader] { loader.HideLoader(); });
  });
}

}  // namespace

void AddWidgetSamples(SceneObject& column, SceneObject& screen) {
  // Each function gets a new card, in the order listed. The list needs functions of one type, so
  // AddPopups, which also takes the screen, is called apart and its card comes last.
  for (const auto add : {AddPriority, AddSwitches, AddHighlight, AddWheel, AddTexts}) add(AddCard(column));
  AddPopups(AddCard(column), screen);
}

}  // namespace orvessa::content
