#include "platform/ui/controls/input_field.h"

#include <algorithm>

#include "platform/core/strings.h"
#include "platform/device/clipboard.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace orvessa {
namespace {

constexpr double kBlinkSeconds = 1;
constexpr float kCaretRoom = 6;  ///< Kept between the caret and the edge of the view.

int Length(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

}  // namespace

Ref<InputField> InputField::Focused() { return UiSystem::Get().focusedField; }

void InputField::SetText(std::string_view text) {
  if (text == text_) return;
  SetTextSilently(text);
  onValueChanged.Notify(std::string(text_));
}

void InputField::SetTextSilently(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  caretIndex_ = Length(text_);
  shownIsStale_ = true;
}

void InputField::Focus() {
  if (IsFocused() || !AcceptsInput()) return;
  if (const auto other = Focused()) other->Unfocus();
  UiSystem::Get().focusedField = this;
  MoveCaret(Length(text_));
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  UiSystem::Get().focusedField = nullptr;
  onEndEdit.Notify(std::string(text_));
}

char32_t InputField::Filter(char32_t character) const {
  if (character < U' ' || character == 0x7F) return 0;
  if (characterFilter) return characterFilter(character);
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
  for (char32_t character : DecodeUtf8(typed)) {
    if (!AcceptsInput() || (characterLimit > 0 && Length(text_) >= characterLimit)) return;
    if (const char32_t accepted = Filter(character)) Edit(caretIndex_, 0, {&accepted, 1});
  }
}

void InputField::Press(Key key) {
  if (!AcceptsInput()) return;
  ShowText();
  const int rightward = !shown_.runsLeftward.empty() && shown_.runsLeftward.front() ? -1 : 1;
  switch (key) {
    case Key::Backspace:
      if (caretIndex_ > 0) Edit(caretIndex_ - 1, 1, {});
      return;
    case Key::Delete:
      if (caretIndex_ < Length(text_)) Edit(caretIndex_, 1, {});
      return;
    case Key::Left:
      return MoveCaret(caretIndex_ - rightward);
    case Key::Right:
      return MoveCaret(caretIndex_ + rightward);
    case Key::Home:
      return MoveCaret(0);
    case Key::End:
      return MoveCaret(Length(text_));
    case Key::V:
      if (Input::IsHeld(Key::LeftControl) || Input::IsHeld(Key::RightControl)) Type(Clipboard::Text());
      return;
    case Key::Tab:
      return FocusNext();
    case Key::Escape:
      return Unfocus();
    case Key::Enter:
      Unfocus();
      return onSubmit.Notify(std::string(text_));
    default:
      return;
  }
}

void InputField::OnPointerClick(const UiPointerEvent& event) {
  if (!IsFocused()) return Focus();
  ShowText();
  const std::optional<Vector2> point = label ? RectOf(*label).ScreenToLocal(event.position) : std::nullopt;
  if (!point) return;
  int nearest = 0;
  for (int i = 1; i <= std::ssize(shown_.placeOf); ++i)
    if (std::abs(CaretX(i) - point->x) < std::abs(CaretX(nearest) - point->x)) nearest = i;
  MoveCaret(nearest);
}

void InputField::Edit(int from, int count, std::u32string_view inserted) {
  SetTextSilently(EncodeUtf8(DecodeUtf8(text_).replace(from, count, inserted)));
  MoveCaret(from + static_cast<int>(inserted.size()));
  onValueChanged.Notify(std::string(text_));
}

void InputField::MoveCaret(int index) {
  caretIndex_ = ClampInt(index, 0, Length(text_));
  blinkStart_ = Time::Unscaled();
}

void InputField::FocusNext() {
  // The form is the smallest subtree with another field, which keeps the focus off the screens beneath.
  for (const SceneObject* form = Object().Parent(); form; form = form->Parent()) {
    std::vector<Ref<InputField>> fields = form->FindAllInChildren<InputField>();
    std::erase_if(fields, [](const Ref<InputField>& field) { return !field->AcceptsInput(); });
    const auto self = std::ranges::find(fields, Ref<InputField>(this));
    if (self != fields.end() && self + 1 != fields.end()) return self[1]->Focus();
    if (form->Find<Canvas>()) return;
  }
}

void InputField::OnLateFrame() {
  if (!IsInteractable()) Unfocus();
  ShowText();
  ShowCaret();
}

void InputField::ShowText() {
  const bool hidden = content == InputContent::Password;
  if (!shownIsStale_ && shownAsPassword_ == hidden) return;
  shownIsStale_ = false;
  shownAsPassword_ = hidden;
  const std::u32string logical = hidden ? std::u32string(Length(text_), U'•') : DecodeUtf8(text_);
  shown_ = ToVisualOrder(logical);
  if (placeholder) placeholder->Object().SetActive(text_.empty());
  if (!label) return;
  label->richText = label->wrap = false;
  label->SetText(EncodeUtf8(logical));
  label->SetDisplayText(EncodeUtf8(shown_.characters));
}

float InputField::CaretX(int index) const {
  const float origin = label->LayoutOrigin().x;
  if (shown_.placeOf.empty()) return origin;
  // The caret clings to the trailing edge of the character before it, or at the start to the first one's leading edge.
  const int neighbour = std::max(index - 1, 0);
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
    if (label->Layout().size.x > area.width - kCaretRoom)
      shift = Clamp(view.AnchoredPosition().x, area.x + kCaretRoom - x, area.Max().x - kCaretRoom - x);
    if (caret) RectOf(*caret).SetAnchoredPosition({x - area.Center().x, 0});
  }
  if (view.AnchoredPosition().x != shift) view.SetAnchoredPosition({shift, view.AnchoredPosition().y});
  if (caret) caret->SetEnabled(focused && std::fmod(Time::Unscaled() - blinkStart_, kBlinkSeconds) < kBlinkSeconds / 2);
}

}  // namespace orvessa
