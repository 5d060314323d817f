/*
 * Builds the kit's buttons, list rows, toggles, sliders and text fields out of nested rows, shapes
 * and labels. MakeControl puts the interactive component on an object and aims its targetGraphic
 * at the graphic found there, so a ground has to exist before it runs; builders without a ground
 * aim it at a part afterwards. Toggle builders start from AddToggleRow, whose ToggleLook gathers
 * the off and on colours that Paint records for each graphic. Callers get references into the
 * finished tree and can go on changing it.
 */
#include "content/kit/controls.h"

#include "catalog/localization/rtl_components.h"
#include "content/kit/control_looks.h"
#include "platform/ui/canvas.h"

namespace orvessa::content {
namespace {

constexpr float kDisabledAlpha = 0.5f;
constexpr float kButtonRadius = 40;
constexpr LabelStyle kButtonLabel = Theme::kBody.Sized(46).Bold().Centered().Lines(2);

struct ButtonColors {
  Color ground, ink;
};

// Secondary's ground lies 13% of the way from the surface colour to the primary one. The return
// after the switch is reached only by a value outside the enum.
ButtonColors ColorsOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return {Theme::kPrimary, Theme::kSurface};
    case ButtonKind::Secondary:
      return {Lerp(Theme::kSurface, Theme::kPrimary, 0.13f), Theme::kPrimary};
    case ButtonKind::Quiet:
      return {Color::Clear(), Theme::kPrimary};
    case ButtonKind::Danger:
      return {Theme::kBad, Theme::kSurface};
    case ButtonKind::Surface:
      return {Theme::kSurface, Theme::kPrimary};
    case ButtonKind::Overlay:
      return {Theme::kScrim, Theme::kSurface};
  }
  return {};
}

// Returns a string of its own, so the result can be moved into box options and does not depend on
// the fallback's storage.
std::string NameOr(const std::string& name, std::string_view fallback) {
  return name.empty() ? std::string(fallback) : name;
}

// Looks for the graphic once, at the time of the call: one added later is not picked up. AddSwitch
// and AddSlider therefore set targetGraphic themselves once their parts exist.
template <class Control>
Control& MakeControl(SceneObject& object) {
  Control& control = object.Add<Control>();
  control.disabledAlpha = kDisabledAlpha;
  control.targetGraphic = object.Find<Graphic>();
  return control;
}

/// For a control without a ground of its own: the press shows on one of its parts.
void FadeWhenPressed(Selectable& control, Graphic& part) {
  // Replaces the target that MakeControl chose, so it has to come after MakeControl.
  control.targetGraphic = part;
  control.hoveredTint = Color::White().WithAlpha(0.8f);
  control.pressedTint = Color::White().WithAlpha(0.5f);
}

// Shared by the labelled and the round button. The row gets its colour even when that is clear, as
// for Quiet, because the Image is fetched right after and carries the radius.
Button& AddButtonGround(Element parent, std::string name, ButtonKind kind, Insets padding, float radius) {
  const Color color = ColorsOf(kind).ground;
  SceneObject& object = AddRow(
      parent, {.name = std::move(name), .gap = 20, .padding = padding, .align = Alignment::Center, .color = color});
  Image& ground = object.Get<Image>();
  ground.cornerRadius = radius;
  if (kind == ButtonKind::Surface) ground.shadow = Theme::kShadow;
  LayoutElement& layout = LayoutOf(object);
  // The minimum holds on both axes, so a very short label still leaves a full touch target.
  layout.minWidth = layout.minHeight = Theme::kTouchSize;
  Button& button = MakeControl<Button>(object);
  // The solid kinds swap the neutral shadow for a glow of their own ground colour at 30%. Their
  // disabledAlpha goes back to 1, which undoes the fade set by MakeControl, and they carry a
  // SolidButtonLook instead.
  if (kind == ButtonKind::Primary || kind == ButtonKind::Danger) {
    ground.shadow = {color.WithAlpha(0.3f), {0, -8}, 20};
    button.disabledAlpha = 1;
    object.Add<SolidButtonLook>();
  }
  return button;
}

// With an empty key the row is named after its kind and has no gap, so the empty label leaves no
// stray space beside the box. ToggleLook has to be added here, before the first Paint, which
// fetches it.
Toggle& AddToggleRow(Element parent, std::string_view key, const char* kind) {
  SceneObject& row =
      AddRow(parent, {.name = key.empty() ? kind : std::string(key), .gap = key.empty() ? 0 : Theme::kGap});
  LayoutElement& layout = LayoutOf(row);
  layout.minWidth = layout.minHeight = Theme::kTouchSize;
  row.Add<ToggleLook>();
  return MakeControl<Toggle>(row);
}

// Colours the graphic at once from the toggle's present state and records both colours for later
// changes. Whatever colour the graphic was made with is overwritten, which is why several shapes
// are created with {}. Set the toggle's initial state first, or the first colour will be that of
// the old state.
void Paint(Toggle& toggle, Graphic& graphic, Color off, Color on) {
  graphic.color = toggle.IsOn() ? on : off;
  toggle.Object().Get<ToggleLook>().paints.push_back({graphic, off, on});
}

/// An outlined box that fills when the toggle is on, followed by the label.
Image& AddChoiceBox(Toggle& toggle, std::string_view key, float radius) {
  Image& outline = AddShape(toggle, "Box", Theme::kOutline, {72, 72}, radius);
  outline.ringWidth = 6;
  Paint(toggle, outline, Theme::kOutline, Theme::kPrimary);
  FadeWhenPressed(toggle, outline);
  Grow(AddLabel(toggle, key));
  return outline;
}

}  // namespace

// The object's name is options.name, or else the key, or else "Button".
Button& AddButton(Element parent, std::string_view key, const ButtonOptions& options) {
  const bool quiet = options.kind == ButtonKind::Quiet;
  Button& button = AddButtonGround(parent, NameOr(options.name, key.empty() ? "Button" : key), options.kind,
                                   Insets::Symmetric(quiet ? 24 : 48, 12), kButtonRadius);
  const Color ink = ColorsOf(options.kind).ink;
  if (!options.icon.empty()) AddIcon(button, options.icon, ink, 60);
  Text& label = AddLabel(button, key, kButtonLabel.In(ink));
  label.lineHeight = 1.2f;
  // A Quiet button's ground is clear, so a tint on it would not show; the label fades in its
  // place.
  if (quiet) FadeWhenPressed(button, label);
  return button;
}

// The size is fixed on both axes, so the round ground stays a circle whatever the icon. A Quiet
// glyph takes kInk and not the primary colour that ColorsOf gives a Quiet label. Icons named
// "chevron-..." are drawn at 96, others at 72.
Button& AddIconButton(Element parent, std::string_view icon, ButtonKind kind, std::string name) {
  Button& button = AddButtonGround(parent, NameOr(name, icon), kind, {}, Image::kRound);
  FixSize(button, Theme::kTouchSize, Theme::kTouchSize);
  const bool quiet = kind == ButtonKind::Quiet;
  Image& glyph =
      AddIcon(button, icon, quiet ? Theme::kInk : ColorsOf(kind).ink, icon.starts_with("chevron-") ? 96 : 72);
  if (quiet) FadeWhenPressed(button, glyph);
  return button;
}

// An element that already has a graphic is used as it is, and that graphic shows the press.
// Otherwise a highlight is added that can be seen only while hovered or pressed.
Button& MakeButton(Element element) {
  if (element.object.Find<Graphic>()) return MakeControl<Button>(element.object);
  Image& highlight = element.object.Add<Image>();
  highlight.color = Theme::kPrimary;
  highlight.cornerRadius = Theme::kRadius;
  Button& button = MakeControl<Button>(element.object);
  // The highlight keeps its primary colour and is hidden by its tint alone. Setting highlight.tint
  // here as well makes it start out invisible, without waiting for the button's first change of
  // state.
  highlight.tint = button.normalTint = button.disabledTint = Color::Clear();
  button.hoveredTint = Color::White().WithAlpha(0.04f);
  button.pressedTint = Color::White().WithAlpha(0.12f);
  return button;
}

// Every part is built even when its option is empty, and then hidden, so each reference in the
// returned ListRow is valid and the caller can fill in and show a part later.
ListRow AddListRow(Element parent, const ListRowOptions& options) {
  SceneObject& root = AddRow(parent, {.name = NameOr(options.name, options.title.empty() ? "Row" : options.title),
                                      .padding = Insets::Symmetric(0, Theme::kTightGap)});
  LayoutOf(root).minHeight = Theme::kTouchSize;
  // "star" is only a placeholder: with an empty icon the next line hides it.
  Image& icon = AddIconTile(root, NameOr(options.icon, "star"), options.accent);
  // Deactivates the icon's parent and not just the glyph, so the tile around it goes too.
  icon.Object().Parent()->SetActive(!options.icon.empty());
  SceneObject& texts = AddColumn(root, {.name = "Texts", .gap = 0});
  Grow(texts);
  // The title is bold only when there is a subtitle to stand out from.
  Text& title = AddLabel(texts, options.title, options.subtitle.empty() ? Theme::kBody : Theme::kBody.Bold());
  Text& subtitle = AddLabel(texts, options.subtitle, Theme::kCaption);
  subtitle.Object().SetActive(!options.subtitle.empty());
  SceneObject& end = AddRow(root, {.name = "End", .gap = 0});
  // Trailing has a row of its own inside End, ahead of the chevron, so controls that the caller
  // adds later still come before the chevron.
  SceneObject& trailing = AddRow(end, {.name = "Trailing", .gap = Theme::kTightGap});
  if (options.chevron) AddIcon(end, "chevron-right", Theme::kOutline, 72);
  return {root, icon, title, subtitle, trailing};
}

Toggle& AddSwitch(Element parent, std::string_view key) {
  constexpr Vector2 kTrack{144, 84};
  constexpr float kKnob = 68;
  Toggle& toggle = AddToggleRow(parent, key, "Switch");
  // The growing label comes first, which pushes the track to the far end; the checkbox and the
  // radio put their box before the label.
  Grow(AddLabel(toggle, key));
  Image& track = AddShape(toggle, "Track", {}, kTrack);
  Image& knob = AddShape(track, "Knob", Theme::kSurface, {kKnob, kKnob});
  knob.shadow = {Theme::kInk.WithAlpha(0.25f), {0, -3}, 6};
  toggle.targetGraphic = track;
  Paint(toggle, track, Theme::kOutline, Theme::kPrimary);
  // The off colour is the on colour at zero alpha, so the check disappears without changing hue.
  // The other marks below work the same way.
  Paint(toggle, AddIcon(knob, "check", {}, 48), Theme::kPrimary.WithAlpha(0), Theme::kPrimary);
  ToggleLook& look = toggle.Object().Get<ToggleLook>();
  look.knob = RectOf(knob).SetMirrorable(true);
  // (144 - 84) / 2 = 30. Thirty units off the track's centre, the knob's centre is 42 from the
  // track's end; less its radius of 34, that leaves a rim of 8, the same as above and below it:
  // (84 - 68) / 2.
  look.knobTravel = (kTrack.x - kTrack.y) / 2;
  return toggle;
}

Toggle& AddCheckbox(Element parent, std::string_view key) {
  constexpr float kRadius = 20;
  Toggle& toggle = AddToggleRow(parent, key, "Checkbox");
  Image& box = AddChoiceBox(toggle, key, kRadius);
  // The fill takes its size from the outline, so the two stay equal when the box in AddChoiceBox
  // is resized.
  Image& fill = AddShape(box, "Fill", {}, RectOf(box).Size(), kRadius);
  Paint(toggle, fill, Theme::kPrimary.WithAlpha(0), Theme::kPrimary);
  Paint(toggle, AddIcon(fill, "check", {}, 60), Theme::kSurface.WithAlpha(0), Theme::kSurface);
  return toggle;
}

Toggle& AddRadio(Element parent, std::string_view key) {
  Toggle& toggle = AddToggleRow(parent, key, "Radio");
  // The group sits on the parent, so radios exclude each other only when they are added to the
  // same parent.
  toggle.group = parent.object.GetOrAdd<ToggleGroup>();
  Paint(toggle, AddShape(AddChoiceBox(toggle, key, Image::kRound), "Dot", {}, {40, 40}), Theme::kPrimary.WithAlpha(0),
        Theme::kPrimary);
  return toggle;
}

// Returns the toggles in the order of the keys. An empty list gives an empty pill and no toggles.
std::vector<Ref<Toggle>> AddSegments(Element parent, const std::vector<std::string>& keys) {
  constexpr float kRim = 10;
  SceneObject& pill =
      AddRow(parent, {.name = "Segments", .gap = 0, .color = Lerp(Theme::kSurface, Theme::kLine, 0.75f)});
  pill.Get<Image>().cornerRadius = kButtonRadius;
  ToggleGroup& group = pill.Add<ToggleGroup>();
  std::vector<Ref<Toggle>> toggles;
  for (const std::string& key : keys) {
    Toggle& toggle = AddToggleRow(pill, key, "Segment");
    toggle.group = group;
    // The list is empty only on the first pass, so the first segment alone starts on. This has to
    // precede the Paint calls, which read the state.
    toggle.SetOnSilently(toggles.empty());
    toggle.Object().Get<HorizontalLayoutGroup>().padding = Insets::Symmetric(2 * kRim, 0);
    Grow(toggle);
    // Inset by the rim of 10 and with a radius of 40 - 10 = 30, so its corners run parallel to the
    // pill's.
    Image& chosen = AddShape(toggle, "Chosen", {}, {}, kButtonRadius - kRim);
    Cover(chosen, Insets::All(kRim));
    chosen.shadow = {Theme::kInk.WithAlpha(0.14f), {0, -3}, 8};
    Paint(toggle, chosen, Theme::kSurface.WithAlpha(0), Theme::kSurface);
    Text& label = AddLabel(toggle, key, Theme::kBody.Bold().Centered().Lines(1));
    Grow(label);
    Paint(toggle, label, Theme::kSecondary, Theme::kPrimary);
    FadeWhenPressed(toggle, label);
    toggles.push_back(toggle);
  }
  return toggles;
}

Slider& AddSlider(Element parent, const SliderOptions& options) {
  constexpr float kHandle = 76, kTrackHeight = 20;
  SceneObject& root = AddUiChild(parent.object, options.name);
  root.Add<LayoutElement>({.minWidth = 2 * Theme::kTouchSize, .minHeight = Theme::kTouchSize, .flexibleWidth = 1});
  // The anchors set below stretch the track across the root, so the negative width is an inset: 76
  // in all, 38 at each end. In a root 500 wide the track is 424 wide, and the 76-wide handle stays
  // inside the root at both extremes.
  Image& track = AddShape(root, "Track", Theme::kLine, {-kHandle, kTrackHeight});
  RectOf(track).SetAnchors({0, 0.5f}, {1, 0.5f});
  Image& fill = AddShape(track, "Fill", Theme::kPrimary, {});
  Image& handle = AddShape(track, "Handle", Theme::kSurface, {kHandle, kHandle});
  handle.borderWidth = 12;
  handle.borderColor = Theme::kPrimary;
  handle.shadow = {Theme::kPrimary.WithAlpha(0.3f), {0, -5}, 12};

  Slider& slider = MakeControl<Slider>(root);
  slider.targetGraphic = handle;
  slider.fillRect = RectOf(fill).Fill();
  slider.handleRect = RectOf(handle);
  slider.wholeNumbers = options.wholeNumbers;
  // The rounding mode and the range are in place before the value, so the value is set against its
  // final limits.
  slider.SetRange(options.min, options.max);
  slider.SetValue(options.value);
  root.Add<catalog::RTLSlider>();
  return slider;
}

InputField& AddField(Element parent, std::string_view placeholderKey, const FieldOptions& options) {
  constexpr float kTextSize = 44;
  SceneObject& root = AddRow(parent, {.name = NameOr(options.name, placeholderKey.empty() ? "Field" : placeholderKey),
                                      .gap = 24,
                                      .padding = Insets::Symmetric(36, 0),
                                      .color = Theme::kSurface});
  LayoutOf(root).minHeight = Theme::kTouchSize;
  Image& ground = root.Get<Image>();
  ground.borderWidth = 3;
  ground.borderColor = Theme::kOutline;
  if (!options.icon.empty()) AddIcon(root, options.icon, Theme::kSecondary, 56);

  // The mask clips long text to this view, so it cannot run under the icon or over a mark added at
  // the row's end.
  SceneObject& view = AddUiChild(root, "View");
  view.Add<LayoutElement>({.minWidth = Theme::kTouchSize, .minHeight = Theme::kTouchSize, .flexibleWidth = 1});
  view.Add<Mask>();
  Text& placeholder = AddLabel(view, placeholderKey, Theme::kCaption.Sized(kTextSize).Lines(1));
  // Made directly and not with AddLabel, because typed text is not a localization key.
  Text& label = AddUiChild(view, "Text").Add<Text>({.fontSize = kTextSize, .mirrorable = true});
  label.color = Theme::kInk;
  // Both texts get the same insets, and above the same size, so typing starts where the
  // placeholder stood.
  for (Text* text : {&placeholder, &label}) RectOf(*text).Fill(Insets::Symmetric(4, 0));

  InputField& field = MakeControl<InputField>(root);
  // White for hover and press alike, so the ground does not change colour under the pointer.
  field.hoveredTint = field.pressedTint = Color::White();
  field.content = options.content;
  field.label = label;
  field.placeholder = placeholder;
  // The caret and the selection are children of the label, so they move with it. The selection
  // starts with no width and disabled.
  field.caret = AddShape(label, "Caret", Theme::kPrimary, {4, 56});
  field.selectionHighlight = AddShape(label, "Selection", Theme::kPrimary.WithAlpha(0.25f), {0, 56});
  field.selectionHighlight->SetEnabled(false);
  root.Add<FieldLook>();
  return field;
}

}  // namespace orvessa::content
