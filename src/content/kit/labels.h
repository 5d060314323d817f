#pragma once

#include <string>
#include <string_view>

#include "content/kit/containers.h"
#include "platform/ui/graphics/text.h"

namespace orvessa::content {

/// A text that follows the language. `key` is a localization key, or without "_" a ready text; pass "" for a label
/// that code fills, by `LocalizeTMP` or plain `SetText`. Hebrew and Arabic are converted for display either way.
Text& AddLabel(Element parent, std::string_view key, const LabelStyle& style = Theme::kBody);
/// A short text in a pill. Its object's parent is the pill.
Text& AddBadge(Element parent, std::string_view key, Color accent = Theme::kPrimary);

/// A plain, rounded shape that lets touches through. A length of 0 is left to the layout.
Image& AddShape(Element parent, std::string name, Color color, Vector2 size, float radius = Image::kRound);
/// `icon` is a name of the Material Design Icons 1.6 set. Chevrons turn with the reading direction; arrows never do.
Image& AddIcon(Element parent, std::string_view icon, Color color = Theme::kInk, float size = Theme::kIconSize);
/// An icon on a pale, rounded square. Gives the icon, whose object's parent is the square.
Image& AddIconTile(Element parent, std::string_view icon, Color accent = Theme::kPrimary, float size = 104);
/// A picture with round corners, cropped to fill its place. A width of 0 is left to the layout.
Image& AddPicture(Element parent, Sprite sprite, Vector2 size);

/// Gives the fill: call `SetFillAmount` on it.
Image& AddProgressBar(Element parent, Color color = Theme::kPrimary, float height = 24);
/// A turning ring.
Image& AddSpinner(Element parent, Color color = Theme::kPrimary, float size = Theme::kIconSize);

/// A large icon over a centred title and text: the top of a gate screen, or what an empty list shows.
struct Hero {
  SceneObject& root;
  Image& icon;
  Text& title;
  Text& text;
};
Hero AddHero(Element parent, std::string_view icon, std::string_view titleKey, std::string_view textKey,
             Color accent = Theme::kPrimary);

/// The first text, and the first icon, at or below an element such as a button. They throw when there is none.
Text& LabelOf(Element element);
Image& IconOf(Element element);

}  // namespace orvessa::content
