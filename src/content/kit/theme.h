#pragma once

#include "platform/math/color.h"
#include "platform/ui/graphics/image.h"

namespace orvessa::content {

/// How a label looks. Start from one of the theme's: `Theme::kBody.Centered().In(Theme::kGood)`.
class LabelStyle {
  template <class T>
  constexpr LabelStyle With(T LabelStyle::* member, T value) const {
    LabelStyle changed = *this;
    changed.*member = value;
    return changed;
  }

 public:
  float size = 42;
  bool bold = false;
  Color color;
  Alignment alignment = Alignment::Left;  ///< Left is where reading starts.
  int maxLines = 0;
  bool richText = true;
  float outline = 0;  ///< Ems.

  constexpr LabelStyle Sized(float value) const { return With(&LabelStyle::size, value); }
  constexpr LabelStyle Bold() const { return With(&LabelStyle::bold, true); }
  constexpr LabelStyle In(Color value) const { return With(&LabelStyle::color, value); }
  constexpr LabelStyle Aligned(Alignment value) const { return With(&LabelStyle::alignment, value); }
  constexpr LabelStyle Centered() const { return Aligned(Alignment::Center); }
  /// Shrinks a little to fit so many lines, and then ends in an ellipsis.
  constexpr LabelStyle Lines(int count) const { return With(&LabelStyle::maxLines, count); }
  /// For names and anything else that people typed: no tags are read.
  constexpr LabelStyle Plain() const { return With(&LabelStyle::richText, false); }
};

/// The app's look. Lengths are canvas units of a 1080 x 1920 screen.
struct Theme {
  static constexpr Color kBackground = Color::Hex(0xF5F7FC);
  static constexpr Color kSurface = Color::White();
  static constexpr Color kInk = Color::Hex(0x1B2240);
  static constexpr Color kSecondary = Color::Hex(0x5A6385);
  static constexpr Color kPrimary = Color::Hex(0x4B4DED);
  static constexpr Color kPrimaryDeep = Color::Hex(0x2B2A9C);  ///< The far end of a banner's gradient.
  static constexpr Color kGood = Color::Hex(0x0B7F74);
  static constexpr Color kStar = Color::Hex(0xFFB020);
  static constexpr Color kBad = Color::Hex(0xC93A3A);
  static constexpr Color kLine = Color::Hex(0xE1E5F2);         ///< Dividers and empty tracks.
  static constexpr Color kOutline = Color::Hex(0x8890B0);      ///< The edge of a control that is off.
  static constexpr Color kScrim = Color::Hex(0x0E1230, 0.7f);  ///< Behind dialogs, and under text over a game.

  /// A pale ground on which `accent` and the ink stay readable.
  static constexpr Color Soft(Color accent) { return Lerp(kSurface, accent, 0.09f); }

  static constexpr float kTightGap = 12;
  static constexpr float kGap = 32;
  static constexpr float kMargin = 48;   ///< Between a page's edge and its content.
  static constexpr float kPadding = 40;  ///< Inside a card.
  static constexpr float kRadius = 32;
  static constexpr float kTouchSize = 144;
  static constexpr float kIconSize = 64;
  static constexpr float kPageWidth = 1280;  ///< A page's content is no wider, whatever the window.
  static constexpr Image::Shadow kShadow{Color::Hex(0x1B2240, 0.1f), {0, -8}, 26};

  static constexpr LabelStyle kDisplay{.size = 84, .bold = true, .color = kInk};
  static constexpr LabelStyle kTitle{.size = 62, .bold = true, .color = kInk};
  static constexpr LabelStyle kHeading{.size = 48, .bold = true, .color = kInk};
  static constexpr LabelStyle kBody{.size = 42, .color = kInk};
  static constexpr LabelStyle kCaption{.size = 40, .color = kSecondary};
  /// White with a dark edge: readable over any game, from two metres.
  static constexpr LabelStyle kHud{
      .size = 64, .bold = true, .color = kSurface, .alignment = Alignment::Center, .outline = 0.07f};
};

}  // namespace orvessa::content
