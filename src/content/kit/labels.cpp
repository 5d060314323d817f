/*
 * Builds the small pieces of a screen as scene objects under a given parent. Pictures, icons, bars
 * and spinners start as an AddShape with a few settings on top, and texts go through AddLabel.
 * AddBadge, AddIconTile and AddProgressBar give back the inner part that a caller goes on to
 * change, so the pill, tile or track is reached through its parent. LabelOf and IconOf work the
 * other way and search down from an element.
 */
#include "content/kit/labels.h"

#include "catalog/localization/localized_tmp_extension.h"
#include "catalog/localization/rtl_components.h"
#include "platform/core/strings.h"
#include "util/ui/process_spinner.h"

namespace orvessa::content {
namespace {

constexpr float kLeastShrink = 0.8f;  ///< Of a label whose lines are limited.
constexpr float kBadgeInk = 0.85f;    ///< Darkens an accent enough for a contrast of 4.5 on its own pale ground.

}  // namespace

Image& AddShape(Element parent, std::string name, Color color, Vector2 size, float radius) {
  Image& shape = AddUiChild(parent.object, std::move(name)).Add<Image>();
  shape.color = color;
  shape.cornerRadius = radius;
  shape.raycastTarget = false;
  FixSize(shape, size.x, size.y);
  return shape;
}

Text& AddLabel(Element parent, std::string_view key, const LabelStyle& style) {
  SceneObject& object = AddUiChild(parent.object, "Label");
  // Without a line limit the smallest size is 0; `Theme::kBody.Lines(2)` gives 42 * 0.8 = 33.6.
  Text& text = object.Add<Text>({.fontSize = style.size,
                                 .minFontSize = style.maxLines > 0 ? style.size * kLeastShrink : 0,
                                 .bold = style.bold,
                                 .alignment = style.alignment,
                                 .mirrorable = true,
                                 .maxLines = style.maxLines,
                                 .richText = style.richText});
  text.color = style.color;
  text.outlineWidth = style.outline;
  text.outlineColor = Theme::kInk;
  // Added in both cases below, since a label made with a ready or empty text can still be filled
  // later.
  object.Add<catalog::LocalizedTMPExtension>().shouldSupportStaticRTLValues = true;
  // A ready text that holds an underscore would be looked up as a key: create such a label with ""
  // and set its text afterwards.
  if (Contains(key, "_")) {
    catalog::LocalizedTMPExtension::LocalizeTMP(text, key);
  } else {
    text.SetText(key);
  }
  return text;
}

Text& AddBadge(Element parent, std::string_view key, Color accent) {
  SceneObject& pill = AddRow(parent, {.name = "Badge",
                                      .gap = Theme::kTightGap,
                                      .padding = Insets::Symmetric(28, 8),
                                      .align = Alignment::Center,
                                      .color = Theme::Soft(accent)});
  pill.Get<Image>().cornerRadius = Image::kRound;
  // The star's amber stays too light on its own pale ground even at 0.85 of its brightness, so
  // that badge takes the ink instead.
  Text& label = AddLabel(
      pill, key, Theme::kCaption.Bold().In(accent == Theme::kStar ? Theme::kInk : accent * kBadgeInk).Centered());
  label.wrap = false;
  return label;
}

Image& AddIcon(Element parent, std::string_view icon, Color color, float size) {
  Image& image = AddShape(parent, "Icon", color, {size, size}, 0);
  image.sprite = Sprite::Icon(std::string(icon));
  if (icon.starts_with("chevron-")) image.Object().Add<catalog::RTLIcon>();
  return image;
}

// Radius and icon follow the tile's size: 104 gives corners of 31.2 and an icon of 62.4.
Image& AddIconTile(Element parent, std::string_view icon, Color accent, float size) {
  return AddIcon(AddShape(parent, "Tile", Theme::Soft(accent), {size, size}, size * 0.3f), icon, accent, size * 0.6f);
}

Image& AddPicture(Element parent, Sprite sprite, Vector2 size) {
  Image& picture = AddShape(parent, "Picture", Color::White(), size, Theme::kRadius);
  picture.sprite = std::move(sprite);
  picture.fit = ImageFit::Cover;
  return picture;
}

Image& AddProgressBar(Element parent, Color color, float height) {
  Image& track = AddShape(parent, "Progress", color.WithAlpha(0.2f), {0, height}, Image::kRound);
  LayoutOf(track).flexibleWidth = 1;
  // Sits on the track, so that the fill, its child, turns along and grows from where reading
  // starts.
  track.Object().Add<catalog::RTLIcon>();
  // Has no size of its own: `Fill` stretches it over the track, and the fill amount then decides
  // how much shows.
  Image& fill = AddShape(track, "Fill", color, {}, Image::kRound);
  RectOf(fill).Fill();
  fill.fillKeepsEnds = true;
  fill.SetFillAmount(0);
  return fill;
}

Image& AddSpinner(Element parent, Color color, float size) {
  Image& ring = AddShape(parent, "Spinner", color, {size, size}, Image::kRound);
  ring.ringWidth = size / 8;
  ring.fillDirection = FillDirection::Clockwise;
  // The missing quarter is what makes the turning visible; a closed ring would seem to stand
  // still.
  ring.SetFillAmount(0.75f);
  ring.Object().Add<util::ProcessSpinner>();
  return ring;
}

Hero AddHero(Element parent, std::string_view icon, std::string_view titleKey, std::string_view textKey, Color accent) {
  SceneObject& root =
      AddColumn(parent, {.name = "Hero", .gap = 16, .padding = Insets::All(Theme::kGap), .align = Alignment::Center});
  Image& halo = AddShape(root, "Halo", accent.WithAlpha(0.1f), {300, 300}, Image::kRound);
  Image& disc = AddShape(halo, "Disc", accent, {220, 220}, Image::kRound);
  disc.bottomColor = accent * 0.75f;
  Image& glyph = AddIcon(disc, icon, Theme::kSurface, 128);
  AddSpacer(root, Theme::kTightGap);
  // Braces evaluate from left to right, so the title is added before the text and stands above it
  // in the column.
  return {root, glyph, AddLabel(root, titleKey, Theme::kTitle.Centered()),
          AddLabel(root, textKey, Theme::kBody.In(Theme::kSecondary).Centered())};
}

Text& LabelOf(Element element) { return *element.object.FindInChildren<Text>(Inactive::Include); }

Image& IconOf(Element element) {
  // Shapes without an icon are passed over: in a Hero, the halo and the disc are skipped and the
  // glyph is found. Hidden children count too.
  for (const Ref<Image>& image : element.object.FindAllInChildren<Image>(Inactive::Include))
    if (!image->sprite.icon.empty()) return *image;
  throw MissingReferenceError("There is no icon at " + element.object.Path());
}

}  // namespace orvessa::content
