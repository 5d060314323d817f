#pragma once

#include <optional>
#include <string>

#include "platform/text/text_layout.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/layout/layout_element.h"

namespace orvessa {

struct TextSettings {
  float fontSize = 40;
  float minFontSize = 0;  ///< Above 0, the text shrinks as far as this to fit its rectangle and `maxLines`.
  bool bold = false;
  Alignment alignment = Alignment::Left;
  bool mirrorable = false;  ///< Left and right alignment are swapped while the UI reads right to left.
  bool wrap = true;
  int maxLines = 0;          ///< What does not fit ends in an ellipsis; 0 is no limit.
  bool richText = true;      ///< See `ParseRichText`. Turn it off for names and anything else that people typed.
  float lineHeight = 1.35f;  ///< Ems.

  bool operator==(const TextSettings&) const = default;
};

/// A block of text. Its settings may be changed at any time.
class Text final : public Graphic, public TextSettings, public IMeasurable {
 public:
  using Settings = TextSettings;
  static constexpr int kExecutionOrder = 1900;

  float outlineWidth = 0;  ///< Ems, up to 0.1: keeps a text readable over a game.
  Color outlineColor = Color::Black();

  explicit Text(const Settings& settings = {});

  /// The text as it was set, in logical order.
  const std::string& GetText() const { return text_; }
  /// A different text also becomes the display text.
  void SetText(std::string_view text);
  /// What is laid out: the text, or the form that a right-to-left converter made of it.
  const std::string& DisplayText() const { return displayText_; }
  void SetDisplayText(std::string_view text);
  /// In this mode the stored characters are laid out from the right, one after another; nothing is reordered.
  bool IsRightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft);

  /// The lines as they are set in the current rectangle; add `LayoutOrigin` for the object's own coordinates.
  const TextLayout& Layout();
  Vector2 LayoutOrigin();
  /// The box around the lines, in the object's own coordinates.
  Rect TextBounds();
  /// The index of the `<link>` under a screen point, or -1.
  int FindLinkAt(Vector2 screenPoint);
  /// Throws for a bad index.
  const std::string& LinkId(int index);

  SizeRequest Measure(Axis axis) override;
  void Draw(UiDrawList& list, const Rect& rect) override;

 private:
  void OnEnable() override { Invalidate(); }
  void OnDisable() override { Invalidate(); }
  void OnLateFrame() override { FollowSettings(); }

  void Invalidate();
  void FollowSettings();
  const StyledText& Styled();
  TextLayoutOptions Options(float width) const;
  TextLayout FitInto(Vector2 size);

  std::string text_, displayText_;
  bool rightToLeft_ = false;
  Settings applied_;

  struct Cache {
    std::optional<StyledText> styled;
    std::optional<float> naturalWidth;
    std::optional<Vector2> measured;  ///< A width, and the height that the text needs at it.
    std::optional<TextLayout> layout;
    Vector2 layoutSize;
    float layoutAlignment = 0;
  };
  Cache cache_;
};

}  // namespace orvessa
