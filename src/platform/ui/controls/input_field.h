#pragma once

#include <functional>
#include <string>

#include "platform/device/input.h"
#include "platform/text/bidi.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/graphics/text.h"

namespace orvessa {

/// Which characters a field takes, and whether it hides them.
enum class InputContent { Standard, Email, Password, Integer, Decimal };

/// One line of editable text, in any script. Enter submits, Tab goes to the next field, Escape or a tap elsewhere ends
/// the editing. The usual keys edit: Shift with the arrows, Home or End selects, Control with A selects all, with C, X
/// and V copies, cuts and pastes (a password is never copied), and with the arrows, Backspace or Delete goes by words.
class InputField : public Selectable {
 public:
  Ref<Text> label;                  ///< Shows the text. It fills its parent, which should mask it.
  Ref<Text> placeholder;            ///< Shown while the field is empty.
  Ref<Graphic> caret;               ///< A child of the label, anchored at its centre.
  Ref<Graphic> selectionHighlight;  ///< Optional: as the caret; stretched over the selected text.
  InputContent content = InputContent::Standard;
  int characterLimit = 0;  ///< Of typed text; 0 is none.
  /// Replaces the content's own rule for typed characters: gives the character to insert, or 0 for none.
  std::function<char32_t(char32_t)> characterFilter;
  Notification<const std::string&> onValueChanged;
  Notification<const std::string&> onSubmit;
  Notification<const std::string&> onEndEdit;

  /// The field that has the keyboard, if any.
  static Ref<InputField> Focused();

  const std::string& GetText() const { return text_; }
  /// The selected text, in logical order; empty when nothing is selected.
  std::string SelectedText() const;
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);
  bool IsFocused() const { return Focused().Get() == this; }
  void Focus();
  void Unfocus();

  /// The modifiers held at a key's press, in the order the keys came, also within one frame.
  struct Modifiers {
    bool control = false;
    bool shift = false;
  };

  /// For the UI system, which hands the focused field what is typed.
  void Type(std::string_view typed);
  void Press(Key key, Modifiers modifiers);
  void OnPointerClick(const UiPointerEvent& event) override;

 private:
  void OnDisable() override { Unfocus(); }
  void OnLateFrame() override;

  char32_t Filter(char32_t character) const;
  void Edit(int from, int count, std::u32string_view inserted);
  void MoveCaret(int index);
  /// Moves the caret, and with `extend` the selection's moving end, else ends the selection.
  void MoveCaretSelecting(int index, bool extend);
  /// The selection as the first character and the count; the count is 0 when there is none.
  std::pair<int, int> Selection() const;
  bool DeleteSelection();
  /// Where the word before or after the caret begins or ends: over blanks and punctuation first, then over the word.
  int WordEdge(int direction) const;
  void FocusNext();
  void ShowText();
  void ShowCaret();
  /// Where a caret before this character stands, in the label's coordinates.
  float CaretX(int index) const;

  std::string text_;
  VisualLine shown_;
  bool shownIsStale_ = true, shownAsPassword_ = false;
  int caretIndex_ = 0;        ///< In characters.
  int selectionAnchor_ = -1;  ///< Where the selection began, in characters; -1 for none.
  double blinkStart_ = 0;
};

}  // namespace orvessa
