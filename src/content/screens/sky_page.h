#pragma once

#include "content/kit/illustrations.h"
#include "content/kit/kit.h"

/// The two outlines of the screens that come before the catalog. Both stand under the night sky.
namespace orvessa::content {

struct SkyPageOptions {
  std::string title, subtitle;  ///< Keys.
  std::string icon;
  Color planet = kMint;
  AstronautPose pose;
};

/// A greeting and a small picture above a light sheet, for reading and typing.
struct SheetPage {
  Button& back;  ///< Hidden.
  ScrollList list;
  SceneObject& footer;
};
SheetPage MakeSheetPage(SceneObject& root, const SkyPageOptions& options);

/// A large picture over a centred message, on the open sky.
struct PosterPage {
  SceneObject& art;
  Text& title;
  Text& text;
  SceneObject& footer;
};
PosterPage MakePosterPage(SceneObject& root, const SkyPageOptions& options);

/// Covers the root with the sky, and gives the column within the page's width.
SceneObject& MakeSkyColumn(SceneObject& root, const BoxOptions& options, float lowestStar = 0.52f);

/// A button for the sky that is only its white label.
Button& AddSkyButton(Element parent, std::string_view key);

inline constexpr LabelStyle kSkyTitle = Theme::kDisplay.Sized(76).Centered().In(Theme::kSurface);
inline constexpr LabelStyle kSkyText = Theme::kBody.Sized(46).Centered().In(Color::Hex(0xEEF0FF));

}  // namespace orvessa::content
