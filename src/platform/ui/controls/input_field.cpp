/*
 * Edits text with caret, selection, clipboard and keys. The text is kept as UTF-8, while caret,
 * selection and limit count code points, so the methods decode before they index. Type and Press
 * change the text through Edit, which marks the shown text stale, places the caret and then
 * notifies. OnLateFrame brings label, caret and highlight up to date; input that depends on the
 * shown order calls ShowText itself first. The UI system holds the one focused field.
 */
#include "platform/ui/controls/input_field.h"

#include <algorithm>

#include "platform/core/strings.h"
#include "platform/device/clipboard.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

// One full cycle, of which the caret is visible for the first half.
constexpr double kBlinkSeconds = 1;
constexpr float kCaretRoom = 6;  ///< Kept between the caret and the edge of the view.

// Counts code points rather than bytes, the unit of caretIndex_ and selectionAnchor_.
int Length(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

bool IsSpace(char32_t character) { return character == U' ' || character == U'\t' || character == 0xA0; }

/// Blanks and punctuation end a word, so that an address such as "ann@example.com" is three words. A letter of any
/// script, a digit, an underscore and the Hebrew geresh belong to one.
bool EndsWord(char32_t character) {
  if (IsSpace(character)) return true;
  if (character < 0x80) {
    const bool letterOrDigit = (character >= U'0' && character <= U'9') || (character >= U'a' && character <= U'z') ||
                               (character >= U'A' && character <= U'Z');
    return !letterOrDigit && character != U'_';
  }
  // Arabic comma, semicolon and question mark, the Hebrew maqaf, and the general punctuation block.
  return character == 0x060C || character == 0x061B || character == 0x061F || character == 0x05BE ||
         (character >= 0x2000 && character <= 0x206F);
}

}  // namespace

Ref<InputField> InputField::Focused() { return UiSystem::Get().focusedField; }

void InputField::SetText(std::string_view text) {
  if (text == text_) return;
  SetTextSilently(text);
  onValueChanged.Notify(std::string(text_));
}

// The caret goes to the end and the selection is dropped, because old indices may lie beyond the
// new text. Setting the same text again leaves both alone.
void InputField::SetTextSilently(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  caretIndex_ = Length(text_);
  selectionAnchor_ = -1;
  shownIsStale_ = true;
}

std::string InputField::SelectedText() const {
  const auto [from, count] = Selection();
  return EncodeUtf8(DecodeUtf8(text_).substr(from, count));
}

std::pair<int, int> InputField::Selection() const {
  // An anchor of -1 means no selection. Anchor 5 with the caret at 2 gives {2, 3}.
  if (selectionAnchor_ < 0 || selectionAnchor_ == caretIndex_) return {caretIndex_, 0};
  return {std::min(selectionAnchor_, caretIndex_), std::abs(selectionAnchor_ - caretIndex_)};
}

bool InputField::DeleteSelection() {
  const auto [from, count] = Selection();
  if (count == 0) return false;
  Edit(from, count, {});
  return true;
}

int InputField::WordEdge(int direction) const {
  const std::u32string text = DecodeUtf8(text_);
  int index = caretIndex_;
  const auto next = [&] { return direction < 0 ? text[index - 1] : text[index]; };
  const auto inside = [&] { return direction < 0 ? index > 0 : index < std::ssize(text); };
  while (inside() && EndsWord(next())) index += direction;
  while (inside() && !EndsWord(next())) index += direction;
  return index;
}

void InputField::Focus() {
  if (IsFocused() || !AcceptsInput()) return;
  // The other field gives up the focus first, so its onEndEdit is sent before this field takes
  // over.
  if (const auto other = Focused()) other->Unfocus();
  UiSystem::Get().focusedField = this;
  MoveCaretSelecting(Length(text_), false);
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Cleared before the notification, so a listener finds no field focused and may focus another.
  UiSystem::Get().focusedField = nullptr;
  selectionAnchor_ = -1;
  onEndEdit.Notify(std::string(text_));
}

// Returns the character to insert, or 0 to drop it. Control characters are refused before a custom
// filter is asked, and a custom filter replaces the rules for the content type.
char32_t InputField::Filter(char32_t character) const {
  if (character < U' ' || character == 0x7F) return 0;
  if (characterFilter) return characterFilter(character);
  // Nothing may go in front of a minus sign: typing 3 at the start of "-5" would give "3-5".
  const bool beforeSign = caretIndex_ == 0 && text_.starts_with('-');
  const bool fitsInteger =
      !beforeSign && ((character >= U'0' && character <= U'9') || (character == U'-' && caretIndex_ == 0));
  switch (content) {
    case InputContent::Email:
      return character == U' ' ? 0 : character;
    case InputContent::Integer:
      return fitsInteger ? character : 0;
    case InputContent::Decimal:
      return fitsInteger || (character == U'.' && !beforeSign && !Contains(text_, ".")) ? character : 0;
    default:
      return character;
  }
}

void InputField::Type(std::string_view typed) {
  // What is typed takes the place of the selection.
  if (!typed.empty() && AcceptsInput()) DeleteSelection();
  for (char32_t character : DecodeUtf8(typed)) {
    // Checked again for each character, since Edit lengthens the text and its listeners may lock
    // the field. A long paste is cut off at the limit.
    if (!AcceptsInput() || (characterLimit > 0 && Length(text_) >= characterLimit)) return;
    if (const char32_t accepted = Filter(character)) Edit(caretIndex_, 0, {&accepted, 1});
  }
}

void InputField::Press(Key key, Modifiers modifiers) {
  if (!AcceptsInput()) return;
  // A key may follow an edit within the same frame, and the direction below is read from shown_.
  ShowText();
  // Arrows follow the screen: if the first character runs leftward, Right moves to a lower index.
  const int rightward = !shown_.runsLeftward.empty() && shown_.runsLeftward.front() ? -1 : 1;
  const bool control = modifiers.control, shift = modifiers.shift;
  // Word steps and copying are off for a password, as they would reveal its word bounds or its
  // content.
  const bool hidden = content == InputContent::Password;
  const auto step = [&](int direction) {
    // Without Shift, an arrow first ends the selection at its side.
    const auto [from, count] = Selection();
    if (count > 0 && !shift && !control) return MoveCaretSelecting(direction < 0 ? from : from + count, false);
    // The index may be one outside the text here; MoveCaret clamps it.
    MoveCaretSelecting(control && !hidden ? WordEdge(direction) : caretIndex_ + direction, shift);
  };
  const auto erase = [&](int direction) {
    if (DeleteSelection()) return;
    const int edge = control && !hidden ? WordEdge(direction) : caretIndex_ + direction;
    const int from = std::min(edge, caretIndex_), to = std::max(edge, caretIndex_);
    // At the ends of the text nothing is erased: Backspace at 0 gives an edge of -1.
    if (from >= 0 && to <= Length(text_) && from < to) Edit(from, to - from, {});
  };
  switch (key) {
    case Key::Backspace:
      return erase(-1);
    case Key::Delete:
      return erase(1);
    case Key::Left:
      return step(-rightward);
    case Key::Right:
      return step(rightward);
    case Key::Home:
      return MoveCaretSelecting(0, shift);
    case Key::End:
      return MoveCaretSelecting(Length(text_), shift);
    case Key::A:
      if (control) {
        // Set directly, because MoveCaretSelecting would either clear the anchor or keep an
        // earlier one.
        selectionAnchor_ = 0;
        MoveCaret(Length(text_));
      }
      return;
    case Key::C:
    case Key::X:
      if (!control || hidden || Selection().second == 0) return;
      Clipboard::SetText(SelectedText());
      if (key == Key::X) DeleteSelection();
      return;
    case Key::V:
      // Pasting goes through Type, so the filter and the character limit apply to it as well.
      if (control) Type(Clipboard::Text());
      return;
    case Key::Tab:
      return FocusNext();
    case Key::Escape:
      return Unfocus();
    case Key::Enter:
      // Listeners get onEndEdit before onSubmit.
      Unfocus();
      return onSubmit.Notify(std::string(text_));
    default:
      return;
  }
}

void InputField::OnPointerClick(const UiPointerEvent& event) {
  // The first click just focuses, with the caret at the end; later clicks place the caret.
  if (!IsFocused()) return Focus();
  ShowText();
  const std::optional<Vector2> point = label ? RectOf(*label).ScreenToLocal(event.position) : std::nullopt;
  if (!point) return;
  int nearest = 0;
  // There is one more caret position than characters, hence the inclusive bound. At equal
  // distances the lower index wins.
  for (int i = 1; i <= std::ssize(shown_.placeOf); ++i)
    if (std::abs(CaretX(i) - point->x) < std::abs(CaretX(nearest) - point->x)) nearest = i;
  MoveCaretSelecting(nearest, false);
}

// Replaces count characters at from. The caret must be set after SetTextSilently, which moves it
// to the end, and before listeners run. Replacing 2 characters at 1 of "abcd" by "x" gives "axd"
// with the caret at 2.
void InputField::Edit(int from, int count, std::u32string_view inserted) {
  SetTextSilently(EncodeUtf8(DecodeUtf8(text_).replace(from, count, inserted)));
  MoveCaretSelecting(from + static_cast<int>(inserted.size()), false);
  onValueChanged.Notify(std::string(text_));
}

void InputField::MoveCaret(int index) {
  caretIndex_ = ClampInt(index, 0, Length(text_));
  // Restarting the cycle keeps the caret visible while it is being moved.
  blinkStart_ = Time::Unscaled();
}

// When extending, the first move drops the anchor at the old caret and later moves leave it there.
// From 3, two steps back give anchor 3, caret 1 and the selection {1, 2}.
void InputField::MoveCaretSelecting(int index, bool extend) {
  if (!extend) {
    selectionAnchor_ = -1;
  } else if (selectionAnchor_ < 0) {
    selectionAnchor_ = caretIndex_;
  }
  MoveCaret(index);
}

void InputField::FocusNext() {
  // The form is the smallest subtree with another field, which keeps the focus off the screens beneath.
  for (const SceneObject* form = Object().Parent(); form; form = form->Parent()) {
    std::vector<Ref<InputField>> fields = form->FindAllInChildren<InputField>();
    std::erase_if(fields, [](const Ref<InputField>& field) { return !field->AcceptsInput(); });
    const auto self = std::ranges::find(fields, Ref<InputField>(this));
    // If this is the last field of the subtree, the search widens to the next parent.
    if (self != fields.end() && self + 1 != fields.end()) return self[1]->Focus();
    // The nearest object with a canvas is the outer limit; if nothing follows there, the focus
    // stays where it is.
    if (form->Find<Canvas>()) return;
  }
}

void InputField::OnLateFrame() {
  // A field that is locked while being edited ends its edit here, before the caret is drawn.
  if (!IsInteractable()) Unfocus();
  ShowText();
  ShowCaret();
}

void InputField::ShowText() {
  const bool hidden = content == InputContent::Password;
  // Reorders the text only after it has changed or when the content type switches to or from a
  // password.
  if (!shownIsStale_ && shownAsPassword_ == hidden) return;
  shownIsStale_ = false;
  shownAsPassword_ = hidden;
  // One bullet for each character keeps caret indices valid for the hidden text.
  const std::u32string logical = hidden ? std::u32string(Length(text_), U'•') : DecodeUtf8(text_);
  shown_ = ToVisualOrder(logical);
  if (placeholder) placeholder->Object().SetActive(text_.empty());
  if (!label) return;
  // Tags that are typed must appear as typed, and CaretX adds up advances as if on a single line.
  label->richText = label->wrap = false;
  label->SetText(EncodeUtf8(logical));
  label->SetDisplayText(EncodeUtf8(shown_.characters));
}

// Requires a label and an up-to-date shown_. The result is the layout's origin plus the advances
// of all glyphs to the left of the caret.
float InputField::CaretX(int index) const {
  const float origin = label->LayoutOrigin().x;
  if (shown_.placeOf.empty()) return origin;
  // The caret clings to the trailing edge of the character before it, or at the start to the first one's leading edge.
  const int neighbour = std::max(index - 1, 0);
  // The trailing edge of a leftward character is its left one. In three Hebrew letters the first
  // is at place 2, so caret index 1 has 2 places to its left.
  const bool onRightEdge = (index > 0) != shown_.runsLeftward[neighbour];
  const int placesToTheLeft = shown_.placeOf[neighbour] + (onRightEdge ? 1 : 0);
  const std::vector<PlacedGlyph>& glyphs = label->Layout().glyphs;
  float x = glyphs.empty() ? 0 : glyphs.front().pen.x;
  for (const PlacedGlyph& placed : glyphs)
    if (placed.character < placesToTheLeft) x += placed.glyph.advance * placed.size;
  return origin + x;
}

void InputField::ShowCaret() {
  if (!label) return;
  const bool focused = IsFocused();
  RectTransform& view = RectOf(*label);
  float shift = 0;
  if (focused) {
    const float x = CaretX(caretIndex_);
    const Rect area = view.LocalRect();
    // Overlong text slides just far enough to keep the caret inside both edges, starting from its
    // present shift so that it does not jump. Shorter or unfocused text returns to 0.
    if (label->Layout().size.x > area.width - kCaretRoom)
      shift = Clamp(view.AnchoredPosition().x, area.x + kCaretRoom - x, area.Max().x - kCaretRoom - x);
    if (caret) RectOf(*caret).SetAnchoredPosition({x - area.Center().x, 0});
  }
  if (view.AnchoredPosition().x != shift) view.SetAnchoredPosition({shift, view.AnchoredPosition().y});
  const auto [from, count] = Selection();
  if (caret) {
    const bool blinkOn = std::fmod(Time::Unscaled() - blinkStart_, kBlinkSeconds) < kBlinkSeconds / 2;
    // A selection hides the caret, and the highlight takes its place.
    caret->SetEnabled(focused && count == 0 && blinkOn);
  }
  if (!selectionHighlight) return;
  selectionHighlight->SetEnabled(focused && count > 0);
  if (!focused || count == 0) return;
  const float start = CaretX(from), end = CaretX(from + count);
  const float centre = RectOf(*label).LocalRect().Center().x;
  RectTransform& highlight = RectOf(*selectionHighlight);
  highlight.SetAnchoredPosition({(start + end) / 2 - centre, 0});
  // In leftward text the end lies left of the start, so the width needs the absolute value.
  highlight.SetSizeDelta({std::abs(end - start), highlight.SizeDelta().y});
}

}  // namespace orvessa
